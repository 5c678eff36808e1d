#pragma once
// TRegion: a window shape, the union of rectangles, held as a value. Copying a region copies the shape;
// a region goes away with its holder (there is no handle to release). "No region" is an empty
// std::optional<TRegion>, not an empty TRegion: an empty region is a shape that covers nothing.
//
// The rectangles are kept in one canonical form, so that two regions covering the same pixels compare
// equal and give the same region data (RegionData.h): y-x banded, as window systems keep them.
//   - A band is a run of rows with the same spans; bands are sorted by top and do not overlap.
//   - Within a band the spans are sorted by left and neither overlap nor touch.
//   - Two bands that touch vertically have different spans (else they would be one band).
//
// Plain C++, no Qt: usable from any thread on its own objects.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vcl {

// Right and bottom are exclusive: a rectangle with Right == Left or Bottom == Top covers nothing.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(int32_t X, int32_t Y) const { return X >= Left && X < Right && Y >= Top && Y < Bottom; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

class TRegion {
 public:
  // Banding a union of many overlapping rectangles costs (and may produce) far more rectangles than it
  // was given. FromRects refuses a union whose banding would visit more rectangles than this.
  static constexpr int64_t kMaxBandedRects = int64_t{1} << 22;

  // The empty region.
  TRegion() = default;
  // The union of Rects; empty rectangles add nothing. Null when the union is too complex (above).
  static std::optional<TRegion> FromRects(std::span<const TRect> Rects);

  // The canonical rectangles (see above).
  const std::vector<TRect>& Rects() const { return rects_; }
  // The smallest rectangle around the region; all zero for the empty region.
  TRect Bounds() const;
  bool IsEmpty() const { return rects_.empty(); }
  bool Contains(int32_t X, int32_t Y) const;

  friend bool operator==(const TRegion&, const TRegion&) = default;

 private:
  std::vector<TRect> rects_;
};

}  // namespace vcl
