#pragma once
// Region data: a region as bytes, the layout window systems exchange and form definitions store.
// All numbers little-endian:
//   header, 32 bytes: dwSize (32), iType (1, RDH_RECTANGLES), nCount (rectangles), nRgnSize (bytes of
//                     rectangles: 16 * nCount; 0 is taken as "not given"), rcBound (4 x int32)
//   nCount rectangles, 16 bytes each: left, top, right, bottom (int32; right and bottom exclusive)
//
// ExtCreateRegion takes data of exactly that length. It gives no region for anything else: fewer or
// more bytes than the header announces, another header size or type, a rectangle size that disagrees
// with the count, or a rectangle with right < left or bottom < top. Empty rectangles (right == left or
// bottom == top) are valid and add nothing. rcBound is not checked: it only repeats the rectangles, and
// GetRegionData computes it anew. A region too complex to band (TRegion::FromRects) is no region either.
//
// GetRegionData gives the canonical data of a region (TRegion's bands, rcBound around them), so the
// same shape always gives the same bytes and ExtCreateRegion(GetRegionData(r)) == r.
// Plain C++, no Qt.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/vcl/Region.h"

namespace vcl {

inline constexpr uint32_t RDH_RECTANGLES = 1;
inline constexpr size_t kRegionHeaderSize = 32;
inline constexpr size_t kRegionRectSize = 16;

std::optional<TRegion> ExtCreateRegion(std::span<const uint8_t> Data);
std::vector<uint8_t> GetRegionData(const TRegion& Region);

}  // namespace vcl
