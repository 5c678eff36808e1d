#pragma once

#include <QByteArray>

class QImage;

namespace artwork {

// A bottom-up 32-bit BI_RGB bitmap with the plain 40-byte BITMAPINFOHEADER and every alpha byte 0xFF.
// Qt writes only 24-bit bitmaps, and a V4/V5 header with zero alpha would load fully transparent.
QByteArray EncodeBmp32(const QImage& image);

}  // namespace artwork
