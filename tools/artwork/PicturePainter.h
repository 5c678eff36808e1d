#pragma once

#include "tools/artwork/Catalogue.h"

#include <QImage>

namespace artwork {

// The largest label size in pixels at which the picture's label fits it; throws std::runtime_error
// naming the picture when not even the smallest readable size fits.
int LargestLabelSize(const PictureSpec& picture);

// Paints the picture over `background`, the part of its page's stretched skin that it covers, with
// its label at `labelSize` pixels (smaller only where the label would not fit at that size).
QImage PaintPicture(const PictureSpec& picture, const QImage& background, int labelSize);

}  // namespace artwork
