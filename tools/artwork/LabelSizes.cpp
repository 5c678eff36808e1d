#include "tools/artwork/LabelSizes.h"

#include "tools/artwork/PicturePainter.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <utility>

namespace artwork {
namespace {

constexpr int kSameRowHeights = 3;

// Navigation and quitting sit side by side on every page and read as one set of controls.
Style FamilyOf(Style style) { return style == Style::Quit ? Style::GoTo : style; }

using Family = std::pair<std::string_view, Style>;
using Group = std::pair<Family, int>;  // a family and the lowest height of its cluster

Family FamilyOf(const PictureSpec& picture) { return {picture.page, FamilyOf(picture.style)}; }

// Clusters each family's heights: a height within a few pixels of the previous one joins its cluster.
std::map<std::pair<Family, int>, Group> GroupsByHeight(std::span<const PictureSpec> pictures) {
  std::map<Family, std::set<int>> heights;
  for (const PictureSpec& picture : pictures) heights[FamilyOf(picture)].insert(picture.height);
  std::map<std::pair<Family, int>, Group> groups;
  for (const auto& [family, familyHeights] : heights) {
    int clusterStart = 0;
    int previous = -kSameRowHeights - 1;
    for (const int height : familyHeights) {
      if (height - previous > kSameRowHeights) clusterStart = height;
      groups[{family, height}] = {family, clusterStart};
      previous = height;
    }
  }
  return groups;
}

}  // namespace

std::vector<int> UniformLabelSizes(std::span<const PictureSpec> pictures) {
  const auto groups = GroupsByHeight(pictures);
  const auto groupOf = [&groups](const PictureSpec& picture) {
    return groups.at({FamilyOf(picture), picture.height});
  };
  std::vector<int> sizes;
  sizes.reserve(pictures.size());
  std::map<Group, int> groupSizes;
  for (const PictureSpec& picture : pictures) {
    const int largest = LargestLabelSize(picture);
    sizes.push_back(largest);
    const auto [entry, added] = groupSizes.try_emplace(groupOf(picture), largest);
    if (!added) entry->second = std::min(entry->second, largest);
  }
  for (std::size_t i = 0; i < pictures.size(); ++i) sizes[i] = groupSizes.at(groupOf(pictures[i]));
  return sizes;
}

}  // namespace artwork
