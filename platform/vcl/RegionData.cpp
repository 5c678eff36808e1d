/*
 * Converts between a region and its byte form. ExtCreateRegion checks the header and the total
 * length before it reads a rectangle, then leaves the banding to TRegion::FromRects, so the input
 * rectangles may overlap and come in any order. GetRegionData writes the same fields back from the
 * banded rectangles.
 */
#include "platform/vcl/RegionData.h"

namespace vcl {
namespace {

// Does no length check of its own: the caller makes sure that four bytes follow Offset.
uint32_t ReadU32(std::span<const uint8_t> Data, size_t Offset) {
  return static_cast<uint32_t>(Data[Offset]) | static_cast<uint32_t>(Data[Offset + 1]) << 8 |
         static_cast<uint32_t>(Data[Offset + 2]) << 16 | static_cast<uint32_t>(Data[Offset + 3]) << 24;
}

int32_t ReadI32(std::span<const uint8_t> Data, size_t Offset) {
  return static_cast<int32_t>(ReadU32(Data, Offset));
}

TRect ReadRect(std::span<const uint8_t> Data, size_t Offset) {
  return {ReadI32(Data, Offset), ReadI32(Data, Offset + 4), ReadI32(Data, Offset + 8),
          ReadI32(Data, Offset + 12)};
}

void AppendU32(std::vector<uint8_t>& Out, uint32_t Value) {
  for (int shift = 0; shift < 32; shift += 8) Out.push_back(static_cast<uint8_t>(Value >> shift));
}

void AppendRect(std::vector<uint8_t>& Out, const TRect& Rect) {
  for (const int32_t v : {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom})
    AppendU32(Out, static_cast<uint32_t>(v));
}

}  // namespace

std::optional<TRegion> ExtCreateRegion(std::span<const uint8_t> Data) {
  if (Data.size() < kRegionHeaderSize) return std::nullopt;
  const uint32_t headerSize = ReadU32(Data, 0);
  const uint32_t type = ReadU32(Data, 4);
  // Held in 64 bits so that the products below cannot wrap: 0x10000000 rectangles of 16 bytes
  // would come to 0 in 32 bits.
  const uint64_t count = ReadU32(Data, 8);
  const uint64_t rectBytes = ReadU32(Data, 12);
  if (headerSize != kRegionHeaderSize || type != RDH_RECTANGLES) return std::nullopt;
  if (rectBytes != 0 && rectBytes != count * kRegionRectSize) return std::nullopt;
  // Has to precede the reserve, which is then bounded by the data really there, and it lets the
  // loop read whole rectangles only.
  if (Data.size() != kRegionHeaderSize + count * kRegionRectSize) return std::nullopt;

  std::vector<TRect> rects;
  rects.reserve(count);
  for (size_t offset = kRegionHeaderSize; offset < Data.size(); offset += kRegionRectSize) {
    const TRect r = ReadRect(Data, offset);
    // Refused here because FromRects would silently drop it as empty.
    if (r.Right < r.Left || r.Bottom < r.Top) return std::nullopt;
    rects.push_back(r);
  }
  return TRegion::FromRects(rects);
}

std::vector<uint8_t> GetRegionData(const TRegion& Region) {
  const std::vector<TRect>& rects = Region.Rects();
  std::vector<uint8_t> data;
  data.reserve(kRegionHeaderSize + rects.size() * kRegionRectSize);
  AppendU32(data, kRegionHeaderSize);
  AppendU32(data, RDH_RECTANGLES);
  AppendU32(data, static_cast<uint32_t>(rects.size()));
  AppendU32(data, static_cast<uint32_t>(rects.size() * kRegionRectSize));
  AppendRect(data, Region.Bounds());
  for (const TRect& r : rects) AppendRect(data, r);
  return data;
}

}  // namespace vcl
