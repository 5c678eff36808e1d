#pragma once
// The stored form of a skin's mask, the block "Mask2": N (int32, little-endian), then N bytes of region
// data (platform/vcl/RegionData.h). N = 0 is a mask without a region; the block is then four zero bytes.
// Plain C++, no Qt.
#include <optional>

#include "platform/vcl/Region.h"

namespace rtl {
class TStream;
}

namespace skin {

// Reads one mask from Stream. A negative N raises rtl::ERangeError. Anything else that is not a mask
// with a region gives none without complaint: fewer than four bytes, fewer than N bytes after them, or
// N bytes that are no valid region data. Bytes after the N are left unread.
std::optional<vcl::TRegion> ReadMaskStream(rtl::TStream& Stream);

// Writes the mask of Region (none: four zero bytes).
void WriteMaskStream(rtl::TStream& Stream, const std::optional<vcl::TRegion>& Region);

}  // namespace skin
