/*
 * Converts a skin's mask between a region and its length-prefixed block in a stream. Both
 * directions go through the byte helpers, so the stored length does not depend on the machine's
 * byte order. The region data itself is made and parsed by the vcl functions.
 */
#include "skin/MaskStream.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/RegionData.h"

namespace skin {
namespace {

// A block is read in pieces, so a length that promises more than the stream holds costs no more memory
// than the stream's bytes.
constexpr int32_t kReadPiece = 64 * 1024;

// Up to Count bytes: fewer only when the stream ends first.
std::vector<uint8_t> ReadUpTo(rtl::TStream& Stream, int32_t Count) {
  std::vector<uint8_t> block;
  while (static_cast<int64_t>(block.size()) < Count) {
    const size_t have = block.size();
    // For a Count of 70000 the first pass asks for 65536 bytes and the second for the remaining
    // 4464.
    const int32_t want = std::min<int32_t>(kReadPiece, Count - static_cast<int32_t>(have));
    block.resize(have + static_cast<size_t>(want));
    const int32_t got = Stream.Read(block.data() + have, want);
    // Cuts the block back to what was really read; a negative result counts as nothing.
    block.resize(have + static_cast<size_t>(std::max(got, 0)));
    if (got < want) break;
  }
  return block;
}

int32_t GetInt32(const std::vector<uint8_t>& In) {
  uint32_t bits = 0;
  // Goes from the highest byte down: 04 01 00 00 gives 1, then 1 * 256 + 4 = 260. The caller has
  // to supply at least four bytes.
  for (int i = 3; i >= 0; --i) bits = bits << 8 | In[static_cast<size_t>(i)];
  return static_cast<int32_t>(bits);
}

void PutInt32(uint8_t (&Out)[4], int32_t Value) {
  const auto bits = static_cast<uint32_t>(Value);
  for (int i = 0; i < 4; ++i) Out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

}  // namespace

std::optional<vcl::TRegion> ReadMaskStream(rtl::TStream& Stream) {
  const std::vector<uint8_t> length = ReadUpTo(Stream, 4);
  if (length.size() < 4) return std::nullopt;
  const int32_t size = GetInt32(length);
  if (size == 0) return std::nullopt;
  // Has to come before the read: with a negative size ReadUpTo returns an empty block, and the
  // length test below would let it pass.
  if (size < 0) throw rtl::ERangeError("Region data length " + rtl::IntToStr(size) + " is negative");
  const std::vector<uint8_t> data = ReadUpTo(Stream, size);
  if (static_cast<int64_t>(data.size()) < size) return std::nullopt;
  return vcl::ExtCreateRegion(data);
}

void WriteMaskStream(rtl::TStream& Stream, const std::optional<vcl::TRegion>& Region) {
  uint8_t length[4] = {0, 0, 0, 0};
  if (!Region) {
    Stream.WriteBuffer(length, sizeof length);
    return;
  }
  const std::vector<uint8_t> data = vcl::GetRegionData(*Region);
  PutInt32(length, static_cast<int32_t>(data.size()));
  Stream.WriteBuffer(length, sizeof length);
  Stream.WriteBuffer(data.data(), static_cast<int32_t>(data.size()));
}

}  // namespace skin
