#pragma once
// The buffering that every codec shares: whole blocks go to the codec, the rest waits.
#include <cstdint>
#include <span>
#include <vector>

#include "modem/voice/VoiceCodec.h"

namespace modem::voice {

class TBlockDecoder : public TVoiceDecoder {
 public:
  void Decode(std::span<const uint8_t> Data, std::vector<int16_t>& Samples) override;
  size_t Pending() const override { return pending_.size(); }
  int64_t Offset() const override { return offset_ + static_cast<int64_t>(pending_.size()); }

 protected:
  explicit TBlockDecoder(size_t BlockBytes) : blockBytes_(BlockBytes) {}
  // The block size, decided from the first byte of the data (for formats with two layouts).
  virtual size_t BlockBytesFor(uint8_t /*FirstByte*/, int64_t /*Offset*/) { return blockBytes_; }
  // Decodes Count blocks; Offset is that of the first one.
  virtual void DecodeBlocks(const uint8_t* Data, size_t Count, int64_t Offset,
                            std::vector<int16_t>& Samples) = 0;

 private:
  size_t blockBytes_;
  bool started_ = false;
  std::vector<uint8_t> pending_;
  int64_t offset_ = 0;  // bytes decoded as whole blocks
};

class TBlockEncoder : public TVoiceEncoder {
 public:
  void Encode(std::span<const int16_t> Samples, std::vector<uint8_t>& Data) override;
  void Finish(std::vector<uint8_t>& Data) override;

 protected:
  explicit TBlockEncoder(size_t BlockSamples) : blockSamples_(BlockSamples) {}
  virtual void EncodeBlocks(const int16_t* Samples, size_t Count, std::vector<uint8_t>& Data) = 0;

 private:
  size_t blockSamples_;
  std::vector<int16_t> pending_;
};

std::unique_ptr<TVoiceDecoder> CreateLinearDecoder(TVoiceFormat Format);
std::unique_ptr<TVoiceEncoder> CreateLinearEncoder(TVoiceFormat Format);
std::unique_ptr<TVoiceDecoder> CreateAdpcmDecoder(TVoiceFormat Format);
std::unique_ptr<TVoiceEncoder> CreateAdpcmEncoder(TVoiceFormat Format);
std::unique_ptr<TVoiceDecoder> CreateGsmDecoder();
// The frame length of US Robotics GSM data that starts with FirstByte: the modem's frames or bare GSM
// 06.10 frames. Throws EVoiceDataError (at Offset) for neither.
size_t GsmBlockBytes(uint8_t FirstByte, int64_t Offset);
std::unique_ptr<TVoiceEncoder> CreateGsmEncoder(TGsmFraming Framing);

}  // namespace modem::voice
