// G.726 (the US Robotics ADPCM formats) and IMA ADPCM, both from SpanDSP. The US Robotics modems pack
// G.726 codes from the least significant bit up, and IMA ADPCM streams carry no block headers, the
// first sample in the low nibble.
#include <spandsp.h>

#include <memory>

#include "modem/voice/BlockCodec.h"

namespace modem::voice {
namespace {

struct TG726Free {
  void operator()(g726_state_t* s) const { g726_free(s); }
};
struct TImaFree {
  void operator()(ima_adpcm_state_t* s) const { ima_adpcm_free(s); }
};
using TG726State = std::unique_ptr<g726_state_t, TG726Free>;
using TImaState = std::unique_ptr<ima_adpcm_state_t, TImaFree>;

// A chunk size that is not 0 makes SpanDSP's IMA ADPCM a plain stream of codes without headers.
constexpr int ImaStreamChunk = 1 << 30;

int G726BitRate(TVoiceFormat Format) { return FormatInfo(Format).BitsPerSample * 8000; }

// Both codecs share one shape: a SpanDSP state and a call that turns whole blocks into the other side.
class TAdpcmDecoder final : public TBlockDecoder {
 public:
  explicit TAdpcmDecoder(TVoiceFormat Format)
      : TBlockDecoder(FormatInfo(Format).BlockBytes), format_(Format) {
    if (Format == TVoiceFormat::Ima4)
      ima_.reset(ima_adpcm_init(nullptr, IMA_ADPCM_IMA4, ImaStreamChunk));
    else
      g726_.reset(g726_init(nullptr, G726BitRate(Format), G726_ENCODING_LINEAR, G726_PACKING_RIGHT));
  }

 private:
  void DecodeBlocks(const uint8_t* Data, size_t Count, int64_t, std::vector<int16_t>& Samples) override {
    const TVoiceFormatInfo& info = FormatInfo(format_);
    const size_t old = Samples.size();
    Samples.resize(old + Count * info.BlockSamples);
    const int bytes = static_cast<int>(Count * info.BlockBytes);
    const int made = ima_ ? ima_adpcm_decode(ima_.get(), Samples.data() + old, Data, bytes)
                          : g726_decode(g726_.get(), Samples.data() + old, Data, bytes);
    Samples.resize(old + static_cast<size_t>(made));
  }
  TVoiceFormat format_;
  TG726State g726_;
  TImaState ima_;
};

class TAdpcmEncoder final : public TBlockEncoder {
 public:
  explicit TAdpcmEncoder(TVoiceFormat Format)
      : TBlockEncoder(FormatInfo(Format).BlockSamples), format_(Format) {
    if (Format == TVoiceFormat::Ima4)
      ima_.reset(ima_adpcm_init(nullptr, IMA_ADPCM_IMA4, ImaStreamChunk));
    else
      g726_.reset(g726_init(nullptr, G726BitRate(Format), G726_ENCODING_LINEAR, G726_PACKING_RIGHT));
  }

 private:
  void EncodeBlocks(const int16_t* Samples, size_t Count, std::vector<uint8_t>& Data) override {
    const TVoiceFormatInfo& info = FormatInfo(format_);
    const size_t old = Data.size();
    Data.resize(old + Count * info.BlockBytes);
    const int samples = static_cast<int>(Count * info.BlockSamples);
    const int made = ima_ ? ima_adpcm_encode(ima_.get(), Data.data() + old, Samples, samples)
                          : g726_encode(g726_.get(), Data.data() + old, Samples, samples);
    Data.resize(old + static_cast<size_t>(made));
  }
  TVoiceFormat format_;
  TG726State g726_;
  TImaState ima_;
};

}  // namespace

std::unique_ptr<TVoiceDecoder> CreateAdpcmDecoder(TVoiceFormat Format) {
  return std::make_unique<TAdpcmDecoder>(Format);
}
std::unique_ptr<TVoiceEncoder> CreateAdpcmEncoder(TVoiceFormat Format) {
  return std::make_unique<TAdpcmEncoder>(Format);
}

}  // namespace modem::voice
