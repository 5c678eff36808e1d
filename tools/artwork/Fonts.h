#pragma once

#include <QFont>

namespace artwork {

// Throws unless DejaVu Sans, with its bold face, is installed: without it QPainter silently draws a
// fallback font or empty boxes.
void RequireArtworkFont();

// DejaVu Sans at a size in pixels, antialiased.
QFont ArtworkFont(int pixelSize, QFont::Weight weight);

}  // namespace artwork
