/*
 * Encodes one image as a 4-bit Windows icon held in memory. The sizes are worked out first because
 * the headers state them ahead of the data; then come the directory, the bitmap header, the colour
 * table, the colour rows and the mask rows. Each pixel is matched to its nearest table colour or
 * marked transparent in the mask.
 */
#include "tools/artwork/IcoEncoder.h"

#include "tools/artwork/LittleEndian.h"

#include <QImage>

#include <stdexcept>

namespace artwork {
namespace {

// The 6-byte file header and one 16-byte directory entry: the picture's data starts right after
// them, at offset 22.
constexpr std::uint32_t kDirectorySize = 6 + 16;
constexpr std::uint32_t kInfoHeaderSize = 40;

int Distance(QRgb a, QRgb b) {
  const int red = qRed(a) - qRed(b);
  const int green = qGreen(a) - qGreen(b);
  const int blue = qBlue(a) - qBlue(b);
  // Weighted roughly as the eye weighs the channels.
  return 3 * red * red + 4 * green * green + 2 * blue * blue;
}

// The comparison is strict, so of two equally near colours the one with the lower index wins.
std::uint8_t NearestColour(QRgb pixel, const std::array<QRgb, 16>& colours) {
  std::uint8_t best = 0;
  for (std::uint8_t i = 1; i < colours.size(); ++i) {
    if (Distance(pixel, colours[i]) < Distance(pixel, colours[best])) best = i;
  }
  return best;
}

// Rows of 1- and 4-bit bitmaps are padded to whole 32-bit words.
std::uint32_t RowBytes(int width, int bitsPerPixel) {
  // For 48 pixels, 4 bits each give (192 + 31) / 32 * 4 = 24 bytes, and 1 bit each gives (48 + 31)
  // / 32 * 4 = 8 bytes.
  return static_cast<std::uint32_t>((width * bitsPerPixel + 31) / 32 * 4);
}

}  // namespace

QByteArray EncodeIco4(const QImage& image, const std::array<QRgb, 16>& colours) {
  if (image.width() > 256 || image.height() > 256)
    throw std::invalid_argument("an icon is at most 256 pixels");
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
  const int width = pixels.width();
  const int height = pixels.height();
  const std::uint32_t colourRow = RowBytes(width, 4);
  const std::uint32_t maskRow = RowBytes(width, 1);
  const std::uint32_t bitmapSize =
      kInfoHeaderSize + 16 * 4 + (colourRow + maskRow) * static_cast<std::uint32_t>(height);

  QByteArray bytes;
  AppendLe16(bytes, 0);  // reserved
  AppendLe16(bytes, 1);  // icon
  AppendLe16(bytes, 1);  // one picture
  // The size fields are single bytes, in which 0 stands for 256.
  bytes.append(static_cast<char>(width == 256 ? 0 : width));
  bytes.append(static_cast<char>(height == 256 ? 0 : height));
  bytes.append(static_cast<char>(16));  // colours
  bytes.append(static_cast<char>(0));   // reserved
  AppendLe16(bytes, 1);                 // planes
  AppendLe16(bytes, 4);                 // bits per pixel
  AppendLe32(bytes, bitmapSize);
  AppendLe32(bytes, kDirectorySize);

  AppendLe32(bytes, kInfoHeaderSize);
  AppendLe32(bytes, static_cast<std::uint32_t>(width));
  AppendLe32(bytes, static_cast<std::uint32_t>(2 * height));  // colour bitmap and mask together
  AppendLe16(bytes, 1);
  AppendLe16(bytes, 4);
  AppendLe32(bytes, 0);  // BI_RGB
  AppendLe32(bytes, (colourRow + maskRow) * static_cast<std::uint32_t>(height));
  AppendLe32(bytes, 0);
  AppendLe32(bytes, 0);
  AppendLe32(bytes, 16);
  AppendLe32(bytes, 0);
  // Table entries are stored blue, green, red and a zero byte, the reverse of how QRgb is usually
  // read.
  for (const QRgb colour : colours) {
    bytes.append(static_cast<char>(qBlue(colour)));
    bytes.append(static_cast<char>(qGreen(colour)));
    bytes.append(static_cast<char>(qRed(colour)));
    bytes.append(static_cast<char>(0));
  }

  QByteArray mask;
  // Bitmap rows run from the bottom up. The mask is gathered apart because it must follow the
  // whole colour bitmap.
  for (int y = height - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    QByteArray colourBits(colourRow, '\0');
    QByteArray maskBits(maskRow, '\0');
    for (int x = 0; x < width; ++x) {
      const bool opaque = qAlpha(row[x]) >= 128;
      const std::uint8_t index = opaque ? NearestColour(row[x], colours) : 0;
      // The left pixel of each pair goes into the high four bits. Transparent pixels take index 0,
      // which should be black, because their colour is combined by XOR with the background that
      // the mask keeps.
      colourBits[x / 2] = static_cast<char>(colourBits[x / 2] | (x % 2 == 0 ? index << 4 : index));
      if (!opaque) maskBits[x / 8] = static_cast<char>(maskBits[x / 8] | (0x80 >> (x % 8)));
    }
    bytes.append(colourBits);
    mask.append(maskBits);
  }
  bytes.append(mask);
  return bytes;
}

}  // namespace artwork
