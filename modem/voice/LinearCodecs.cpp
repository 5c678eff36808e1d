// The sample-by-sample formats: 8-bit and 16-bit linear PCM and G.711 (SpanDSP's tables).
#include <spandsp.h>

#include <memory>

#include "modem/voice/BlockCodec.h"

namespace modem::voice {
namespace {

int16_t DecodeSample(TVoiceFormat Format, const uint8_t* B) {
  switch (Format) {
    case TVoiceFormat::Linear8U:
      // Unsigned samples have their zero at 128: 0 gives -32768, 128 gives 0 and 255 gives 32512.
      return static_cast<int16_t>((B[0] - 128) * 256);
    case TVoiceFormat::Linear8S:
      // The cast to a signed byte must come before the multiplication: 0x80 is then -128 and gives
      // -32768, not 32768.
      return static_cast<int16_t>(static_cast<int8_t>(B[0]) * 256);
    case TVoiceFormat::Linear16:
      // Low byte first: 34 12 gives 0x1234. The cast turns values from 0x8000 up into negative
      // samples.
      return static_cast<int16_t>(B[0] | (B[1] << 8));
    case TVoiceFormat::Ulaw:
      return ulaw_to_linear(B[0]);
    // Whatever has no case above is taken for A-law, here and in EncodeSample, so a new format
    // needs a case in both.
    default:
      return alaw_to_linear(B[0]);
  }
}

void EncodeSample(TVoiceFormat Format, int16_t S, std::vector<uint8_t>& Data) {
  switch (Format) {
    case TVoiceFormat::Linear8U:
      // The shift keeps the sign and rounds down, so the result stays within a byte: -32768 gives
      // 0, -1 gives 127 and 32767 gives 255.
      Data.push_back(static_cast<uint8_t>((S >> 8) + 128));
      break;
    case TVoiceFormat::Linear8S:
      Data.push_back(static_cast<uint8_t>(S >> 8));
      break;
    case TVoiceFormat::Linear16:
      Data.push_back(static_cast<uint8_t>(S & 0xFF));
      Data.push_back(static_cast<uint8_t>((S >> 8) & 0xFF));
      break;
    case TVoiceFormat::Ulaw:
      Data.push_back(linear_to_ulaw(S));
      break;
    default:
      Data.push_back(linear_to_alaw(S));
      break;
  }
}

class TLinearDecoder final : public TBlockDecoder {
 public:
  explicit TLinearDecoder(TVoiceFormat Format)
      : TBlockDecoder(FormatInfo(Format).BlockBytes), format_(Format) {}

 private:
  // The offset goes unused because every byte value stands for some sample, so there is no bad
  // data to locate.
  void DecodeBlocks(const uint8_t* Data, size_t Count, int64_t, std::vector<int16_t>& Samples) override {
    // DecodeSample reads two bytes for Linear16, so the step has to match what it takes for each
    // format.
    const size_t step = FormatInfo(format_).BlockBytes;
    Samples.reserve(Samples.size() + Count);
    for (size_t i = 0; i < Count; ++i) Samples.push_back(DecodeSample(format_, Data + i * step));
  }
  TVoiceFormat format_;
};

class TLinearEncoder final : public TBlockEncoder {
 public:
  // Each sample is coded on its own, hence blocks of one sample; Count in EncodeBlocks is
  // therefore a number of samples.
  explicit TLinearEncoder(TVoiceFormat Format) : TBlockEncoder(1), format_(Format) {}

 private:
  void EncodeBlocks(const int16_t* Samples, size_t Count, std::vector<uint8_t>& Data) override {
    Data.reserve(Data.size() + Count * FormatInfo(format_).BlockBytes);
    for (size_t i = 0; i < Count; ++i) EncodeSample(format_, Samples[i], Data);
  }
  TVoiceFormat format_;
};

}  // namespace

std::unique_ptr<TVoiceDecoder> CreateLinearDecoder(TVoiceFormat Format) {
  return std::make_unique<TLinearDecoder>(Format);
}
std::unique_ptr<TVoiceEncoder> CreateLinearEncoder(TVoiceFormat Format) {
  return std::make_unique<TLinearEncoder>(Format);
}

}  // namespace modem::voice
