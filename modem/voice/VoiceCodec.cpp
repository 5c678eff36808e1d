/*
 * Picks the codec for a format and runs whole buffers through it. The create functions route GSM
 * and the ADPCM formats to their own factories and everything else to the linear one. DecodeAll
 * and EncodeAll make a fresh codec for each call, so no state passes between buffers.
 */
#include "modem/voice/VoiceCodec.h"

#include "modem/voice/BlockCodec.h"
#include "modem/voice/VoiceError.h"

namespace modem::voice {

std::unique_ptr<TVoiceDecoder> CreateDecoder(TVoiceFormat Format) {
  switch (Format) {
    case TVoiceFormat::Gsm:
      return CreateGsmDecoder();
    case TVoiceFormat::Adpcm2:
    case TVoiceFormat::Adpcm3:
    case TVoiceFormat::Adpcm4:
    case TVoiceFormat::Ima4:
      return CreateAdpcmDecoder(Format);
    default:
      return CreateLinearDecoder(Format);
  }
}

// Framing matters for GSM alone; the other encoders never see it.
std::unique_ptr<TVoiceEncoder> CreateEncoder(TVoiceFormat Format, TGsmFraming Framing) {
  switch (Format) {
    case TVoiceFormat::Gsm:
      return CreateGsmEncoder(Framing);
    case TVoiceFormat::Adpcm2:
    case TVoiceFormat::Adpcm3:
    case TVoiceFormat::Adpcm4:
    case TVoiceFormat::Ima4:
      return CreateAdpcmEncoder(Format);
    default:
      return CreateLinearEncoder(Format);
  }
}

std::vector<int16_t> DecodeAll(TVoiceFormat Format, std::span<const uint8_t> Data) {
  std::vector<int16_t> samples;
  const std::unique_ptr<TVoiceDecoder> decoder = CreateDecoder(Format);
  decoder->Decode(Data, samples);
  // Offset minus Pending is where the incomplete block starts: 80 bytes of 38-byte GSM frames
  // leave 4 waiting, giving 76.
  if (decoder->Pending() > 0)
    throw EVoiceDataError(decoder->Offset() - static_cast<int64_t>(decoder->Pending()),
                          "truncated inside a " + std::string(FormatInfo(Format).Name) + " block");
  return samples;
}

std::vector<uint8_t> EncodeAll(TVoiceFormat Format, std::span<const int16_t> Samples, TGsmFraming Framing) {
  std::vector<uint8_t> data;
  const std::unique_ptr<TVoiceEncoder> encoder = CreateEncoder(Format, Framing);
  encoder->Encode(Samples, data);
  // Without this the tail would be lost: 200 samples of GSM leave 40 waiting, which become a
  // second full frame.
  encoder->Finish(data);
  return data;
}

}  // namespace modem::voice
