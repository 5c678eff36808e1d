/*
 * Builds a region by sweeping down the rows: the top and bottom edges of the rectangles cut the
 * plane into bands, each band's columns are merged into spans, and a band that continues the one
 * above extends it. Equality, Bounds and Contains rely on the order this leaves. The sweep's cost
 * is counted beforehand, so a union that is too complex is refused before any band is built.
 */
#include "platform/vcl/Region.h"

#include <algorithm>

namespace vcl {
namespace {

struct TSpan {
  int32_t Left;
  int32_t Right;
  friend bool operator==(const TSpan&, const TSpan&) = default;
};

// The rows where some rectangle starts or ends, sorted: between two of them nothing changes.
std::vector<int32_t> BandEdges(std::span<const TRect> Rects) {
  std::vector<int32_t> edges;
  edges.reserve(Rects.size() * 2);
  for (const TRect& r : Rects) {
    edges.push_back(r.Top);
    edges.push_back(r.Bottom);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  return edges;
}

// How many rectangles the sweep below visits: each rectangle once for every band it crosses.
int64_t BandingWork(std::span<const TRect> Rects, const std::vector<int32_t>& Edges) {
  // Holds +1 where a rectangle starts and -1 where it ends, so the running sum is the number
  // active in each band. Rows 0 to 10 and 5 to 15 give edges 0, 5, 10, 15, active counts 1, 2, 1,
  // 0 and work 4.
  std::vector<int64_t> delta(Edges.size(), 0);
  const auto index = [&](int32_t Y) {
    return std::lower_bound(Edges.begin(), Edges.end(), Y) - Edges.begin();
  };
  for (const TRect& r : Rects) {
    ++delta[index(r.Top)];
    --delta[index(r.Bottom)];
  }
  int64_t active = 0;
  int64_t work = 0;
  for (const int64_t d : delta) {
    active += d;
    work += active;
  }
  return work;
}

// The spans of one band: the active rectangles' columns, sorted, with overlapping and touching ones
// joined.
std::vector<TSpan> MergedSpans(const std::vector<const TRect*>& Active) {
  std::vector<TSpan> spans;
  spans.reserve(Active.size());
  for (const TRect* r : Active) spans.push_back({r->Left, r->Right});
  std::sort(spans.begin(), spans.end(), [](const TSpan& A, const TSpan& B) { return A.Left < B.Left; });
  std::vector<TSpan> merged;
  for (const TSpan& s : spans) {
    // Right is exclusive, so <= also joins spans that merely touch: 0-5 and 5-9 become 0-9. The
    // max keeps the wider end when a span lies inside the previous one.
    if (!merged.empty() && s.Left <= merged.back().Right)
      merged.back().Right = std::max(merged.back().Right, s.Right);
    else
      merged.push_back(s);
  }
  return merged;
}

}  // namespace

std::optional<TRegion> TRegion::FromRects(std::span<const TRect> Rects) {
  std::vector<TRect> rects;
  rects.reserve(Rects.size());
  // Inverted rectangles must go too: their end would come before their start and upset the counts
  // in BandingWork.
  std::copy_if(Rects.begin(), Rects.end(), std::back_inserter(rects),
               [](const TRect& R) { return !R.IsEmpty(); });
  const std::vector<int32_t> edges = BandEdges(rects);
  if (BandingWork(rects, edges) > kMaxBandedRects) return std::nullopt;
  std::sort(rects.begin(), rects.end(), [](const TRect& A, const TRect& B) { return A.Top < B.Top; });

  TRegion region;
  // Points into rects, which must not be reordered or resized from here on.
  std::vector<const TRect*> active;
  auto next = rects.begin();
  std::vector<TSpan> previousSpans;
  size_t previousFirst = 0;  // index in rects_ of the previous band's first rectangle
  std::optional<int32_t> previousBottom;
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    const int32_t top = edges[i];
    const int32_t bottom = edges[i + 1];
    std::erase_if(active, [top](const TRect* R) { return R->Bottom <= top; });
    for (; next != rects.end() && next->Top == top; ++next) active.push_back(&*next);
    std::vector<TSpan> spans = MergedSpans(active);
    if (spans.empty()) continue;
    // Same spans with no gap between: the previous band grows down instead of a new one starting.
    // Rows 0-5 and 5-9 over equal columns end as one rectangle, 0-9. A skipped empty band leaves
    // previousBottom behind, so bands on either side of a gap stay apart.
    if (previousBottom == top && spans == previousSpans) {
      for (size_t k = previousFirst; k < region.rects_.size(); ++k) region.rects_[k].Bottom = bottom;
    } else {
      previousFirst = region.rects_.size();
      for (const TSpan& s : spans) region.rects_.push_back({s.Left, top, s.Right, bottom});
      previousSpans = std::move(spans);
    }
    previousBottom = bottom;
  }
  return region;
}

TRect TRegion::Bounds() const {
  if (rects_.empty()) return {};
  TRect bounds = rects_.front();
  for (const TRect& r : rects_) {
    bounds.Left = std::min(bounds.Left, r.Left);
    bounds.Right = std::max(bounds.Right, r.Right);
  }
  // Bands are sorted and disjoint, so the last rectangle reaches lowest.
  bounds.Bottom = rects_.back().Bottom;
  return bounds;
}

bool TRegion::Contains(int32_t X, int32_t Y) const {
  for (const TRect& r : rects_) {
    // Sorted by top: no later rectangle can reach up to Y.
    if (r.Top > Y) break;
    if (r.Contains(X, Y)) return true;
  }
  return false;
}

}  // namespace vcl
