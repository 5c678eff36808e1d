#pragma once
/// \file
/// Decoding voice data of any format to 16-bit linear samples and encoding them back, in pieces of any
/// size: bytes or samples that do not complete a block wait for the next call.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "modem/voice/VoiceFormat.h"

namespace modem::voice {

/// US Robotics GSM frames carry a trailer that says which way they go: the modem's recordings end each
/// frame with 00 A5 A5, frames for the modem to play end with 00 AE AE.
enum class TGsmFraming : uint8_t { Recorded, Played };

/// Decodes the data of one format, piece by piece (CreateDecoder).
class TVoiceDecoder {
 public:
  virtual ~TVoiceDecoder() = default;
  /// Appends the samples of Data's whole blocks. Throws EVoiceDataError, with the offset counted from the
  /// first byte this decoder was given, when the data are not of the format.
  virtual void Decode(std::span<const uint8_t> Data, std::vector<int16_t>& Samples) = 0;
  /// Bytes given that still wait for the rest of their block.
  virtual size_t Pending() const = 0;
  /// Bytes given so far, pending ones included.
  virtual int64_t Offset() const = 0;
};

/// Encodes samples into one format, piece by piece (CreateEncoder).
class TVoiceEncoder {
 public:
  virtual ~TVoiceEncoder() = default;
  /// Appends the data of Samples' whole blocks; the rest waits for the next call.
  virtual void Encode(std::span<const int16_t> Samples, std::vector<uint8_t>& Data) = 0;
  /// Completes the last block with silence.
  virtual void Finish(std::vector<uint8_t>& Data) = 0;
};

///@{
/// A new decoder or encoder of Format (Framing: the GSM trailer the encoder writes).
std::unique_ptr<TVoiceDecoder> CreateDecoder(TVoiceFormat Format);
std::unique_ptr<TVoiceEncoder> CreateEncoder(TVoiceFormat Format,
                                             TGsmFraming Framing = TGsmFraming::Recorded);
///@}

///@{
/// Whole buffers. DecodeAll throws EVoiceDataError when Data ends inside a block; EncodeAll completes
/// the last block with silence.
std::vector<int16_t> DecodeAll(TVoiceFormat Format, std::span<const uint8_t> Data);
std::vector<uint8_t> EncodeAll(TVoiceFormat Format, std::span<const int16_t> Samples,
                               TGsmFraming Framing = TGsmFraming::Recorded);
///@}

/// US Robotics GSM data of either layout (the modem's 38-byte frames, or bare 33-byte GSM 06.10 frames as
/// other tools write them) as 38-byte frames with Framing's trailer, without decoding.
std::vector<uint8_t> ReframeGsm(std::span<const uint8_t> Data, TGsmFraming Framing);

}  // namespace modem::voice
