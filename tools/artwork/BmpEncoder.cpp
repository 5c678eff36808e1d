/*
 * Builds a complete bitmap file in memory: the file header, the info header and then the pixels,
 * with no palette between them.
 */
#include "tools/artwork/BmpEncoder.h"

#include "tools/artwork/LittleEndian.h"

#include <QImage>

namespace artwork {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
// 96 dots per inch divided by 0.0254 metres per inch is 3779.5, rounded up.
constexpr std::uint32_t kPixelsPerMetreAt96Dpi = 3780;

}  // namespace

QByteArray EncodeBmp32(const QImage& image) {
  // Gives every pixel the four-byte QRgb layout that the cast in the row loop relies on.
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  const auto width = static_cast<std::uint32_t>(pixels.width());
  const auto height = static_cast<std::uint32_t>(pixels.height());
  // Rows of four-byte pixels already end on the four-byte boundary that the format demands, so no
  // padding is counted. An image of 261 by 115 has 120060 pixel bytes and makes a file of 120114.
  const std::uint32_t pixelBytes = width * height * 4;
  const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize;

  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(pixelOffset + pixelBytes));
  bytes.append("BM");
  AppendLe32(bytes, pixelOffset + pixelBytes);
  AppendLe32(bytes, 0);  // reserved
  AppendLe32(bytes, pixelOffset);

  AppendLe32(bytes, kInfoHeaderSize);
  AppendLe32(bytes, width);
  AppendLe32(bytes, height);  // positive: rows run bottom-up
  AppendLe16(bytes, 1);       // planes
  AppendLe16(bytes, 32);      // bits per pixel
  AppendLe32(bytes, 0);       // BI_RGB
  AppendLe32(bytes, pixelBytes);
  AppendLe32(bytes, kPixelsPerMetreAt96Dpi);
  AppendLe32(bytes, kPixelsPerMetreAt96Dpi);
  AppendLe32(bytes, 0);  // colours used
  AppendLe32(bytes, 0);  // important colours

  // The last row goes first, to match the positive height in the header.
  for (int y = pixels.height() - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      bytes.append(static_cast<char>(qBlue(row[x])));
      bytes.append(static_cast<char>(qGreen(row[x])));
      bytes.append(static_cast<char>(qRed(row[x])));
      bytes.append(static_cast<char>(0xff));
    }
  }
  return bytes;
}

}  // namespace artwork
