#pragma once

#include <QImage>
#include <QSize>

namespace artwork {

// The skin: a smooth gradient inside a soft gold frame, no text. It is stretched over pages of very
// different shapes, so nothing in it may look wrong when scaled unevenly.
// At scale 2 the same skin has twice the pixels (a device pixel ratio of 2).
QImage PaintSkin(int scale = 1);

// The skin as a page shows it. Pictures take their background from here so that their rounded
// corners melt into the skin around them.
// Page is in pixels of the result.
QImage StretchSkin(const QImage& skin, QSize page);

}  // namespace artwork
