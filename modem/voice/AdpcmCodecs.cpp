// G.726 (the US Robotics ADPCM formats) and IMA ADPCM, both from SpanDSP. The US Robotics modems pack
// G.726 codes from the least significant bit up, and IMA ADPCM streams carry no block headers, the
// first sample in the low nibble.
#include <spandsp.h>

#include <memory>

#include "modem/voice/BlockCodec.h"

namespace modem::voice {
namespace {

struct TG726Free {
  void operator()(g726_state_t* S) const { g726_free(S); }
};
struct TImaFree {
  void operator()(ima_adpcm_state_t* S) const { ima_adpcm_free(S); }
};

// A chunk size that is not 0 makes SpanDSP's IMA ADPCM a plain stream of codes without headers.
constexpr int kImaStreamChunk = 1 << 30;

// The SpanDSP state of a format's codec, G.726 or IMA ADPCM, for decoding or encoding whole blocks.
class TAdpcmState {
 public:
  explicit TAdpcmState(TVoiceFormat Format) {
    if (Format == TVoiceFormat::Ima4)
      ima_.reset(ima_adpcm_init(nullptr, IMA_ADPCM_IMA4, kImaStreamChunk));
    else
      g726_.reset(g726_init(nullptr, FormatInfo(Format).BitsPerSample * 8000, G726_ENCODING_LINEAR,
                            G726_PACKING_RIGHT));
  }
  // The samples or the bytes made.
  int Decode(int16_t* Samples, const uint8_t* Data, int Bytes) {
    return ima_ ? ima_adpcm_decode(ima_.get(), Samples, Data, Bytes)
                : g726_decode(g726_.get(), Samples, Data, Bytes);
  }
  int Encode(uint8_t* Data, const int16_t* Samples, int Count) {
    return ima_ ? ima_adpcm_encode(ima_.get(), Data, Samples, Count)
                : g726_encode(g726_.get(), Data, Samples, Count);
  }

 private:
  std::unique_ptr<g726_state_t, TG726Free> g726_;
  std::unique_ptr<ima_adpcm_state_t, TImaFree> ima_;
};

class TAdpcmDecoder final : public TBlockDecoder {
 public:
  explicit TAdpcmDecoder(TVoiceFormat Format)
      : TBlockDecoder(FormatInfo(Format).BlockBytes), info_(FormatInfo(Format)), state_(Format) {}

 private:
  void DecodeBlocks(const uint8_t* Data, size_t Count, int64_t, std::vector<int16_t>& Samples) override {
    const size_t old = Samples.size();
    Samples.resize(old + Count * info_.BlockSamples);
    const int made = state_.Decode(Samples.data() + old, Data, static_cast<int>(Count * info_.BlockBytes));
    Samples.resize(old + static_cast<size_t>(made));
  }
  const TVoiceFormatInfo& info_;
  TAdpcmState state_;
};

class TAdpcmEncoder final : public TBlockEncoder {
 public:
  explicit TAdpcmEncoder(TVoiceFormat Format)
      : TBlockEncoder(FormatInfo(Format).BlockSamples), info_(FormatInfo(Format)), state_(Format) {}

 private:
  void EncodeBlocks(const int16_t* Samples, size_t Count, std::vector<uint8_t>& Data) override {
    const size_t old = Data.size();
    Data.resize(old + Count * info_.BlockBytes);
    const int made = state_.Encode(Data.data() + old, Samples, static_cast<int>(Count * info_.BlockSamples));
    Data.resize(old + static_cast<size_t>(made));
  }
  const TVoiceFormatInfo& info_;
  TAdpcmState state_;
};

}  // namespace

std::unique_ptr<TVoiceDecoder> CreateAdpcmDecoder(TVoiceFormat Format) {
  return std::make_unique<TAdpcmDecoder>(Format);
}
std::unique_ptr<TVoiceEncoder> CreateAdpcmEncoder(TVoiceFormat Format) {
  return std::make_unique<TAdpcmEncoder>(Format);
}

}  // namespace modem::voice
