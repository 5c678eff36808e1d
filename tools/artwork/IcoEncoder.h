#pragma once

#include <QByteArray>
#include <QRgb>

#include <array>

class QImage;

namespace artwork {

// A one-picture ICO file with 4 bits per pixel: each opaque pixel takes the nearest of the sixteen
// colours, pixels less than half opaque become transparent through the AND mask.
QByteArray EncodeIco4(const QImage& image, const std::array<QRgb, 16>& colours);

}  // namespace artwork
