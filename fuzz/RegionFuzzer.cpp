// fuzz_region: the input as a skin's "Mask2" block (a 32-bit length, then region data), and the same
// bytes as bare region data. Whatever region comes out must survive a write and a read unchanged, in
// its canonical banded form, with its bound around it; a negative length raises rtl::ERangeError.
// Anything else (a crash, a leak, another exception, a changed region) is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/RegionData.h"
#include "skin/MaskStream.h"

namespace {

void Check(bool Condition) {
  if (!Condition) std::abort();
}

void CheckCanonical(const vcl::TRegion& Region) {
  const std::vector<vcl::TRect>& rects = Region.Rects();
  const vcl::TRect bound = Region.Bounds();
  for (size_t i = 0; i < rects.size(); ++i) {
    const vcl::TRect& r = rects[i];
    Check(!r.IsEmpty());
    Check(r.Left >= bound.Left && r.Top >= bound.Top && r.Right <= bound.Right && r.Bottom <= bound.Bottom);
    if (i == 0) continue;
    const vcl::TRect& p = rects[i - 1];
    Check(r.Top >= p.Bottom || (r.Top == p.Top && r.Bottom == p.Bottom && r.Left > p.Right));
  }
}

void CheckRoundTrip(const vcl::TRegion& Region) {
  CheckCanonical(Region);
  const std::vector<uint8_t> data = vcl::GetRegionData(Region);
  const std::optional<vcl::TRegion> back = vcl::ExtCreateRegion(data);
  Check(back && *back == Region);
  Check(vcl::GetRegionData(*back) == data);

  rtl::TMemoryStream stream;
  skin::WriteMaskStream(stream, Region);
  Check(stream.Size() == static_cast<int64_t>(4 + data.size()));
  stream.SetPosition(0);
  Check(skin::ReadMaskStream(stream) == Region);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::span<const uint8_t> input(Data, Size);
  if (const std::optional<vcl::TRegion> region = vcl::ExtCreateRegion(input)) CheckRoundTrip(*region);

  rtl::TMemoryStream stream(std::vector<uint8_t>(input.begin(), input.end()));
  try {
    if (const std::optional<vcl::TRegion> mask = skin::ReadMaskStream(stream)) CheckRoundTrip(*mask);
  } catch (const rtl::ERangeError&) {
    Check(Size >= 4 && (Data[3] & 0x80) != 0);
  }
  return 0;
}
