#pragma once

#include <QImage>
#include <QSize>

namespace artwork {

// The skin: a smooth gradient inside a soft gold frame, no text. It is stretched over pages of very
// different shapes, so nothing in it may look wrong when scaled unevenly.
QImage PaintSkin();

// The skin as a page shows it. Pictures take their background from here so that their rounded
// corners melt into the skin around them.
QImage StretchSkin(const QImage& skin, QSize page);

}  // namespace artwork
