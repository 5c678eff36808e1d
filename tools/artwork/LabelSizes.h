#pragma once

#include "tools/artwork/Catalogue.h"

#include <span>
#include <vector>

namespace artwork {

// One label size per picture. Pictures that stand together on a page (of one kind, with heights a few
// pixels apart at most, such as a grid of offers) share the size of the tightest among them, so that
// their text looks alike.
std::vector<int> UniformLabelSizes(std::span<const PictureSpec> pictures);

}  // namespace artwork
