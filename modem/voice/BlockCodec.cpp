/*
 * Cuts input of arbitrary length into whole codec blocks, for decoding bytes and encoding samples
 * alike. A call first completes the block left over from the previous one, then passes the whole
 * blocks straight from the caller's buffer and keeps the remainder. Finish ends an encoding by
 * padding that remainder.
 */
#include "modem/voice/BlockCodec.h"

#include <algorithm>

namespace modem::voice {

void TBlockDecoder::Decode(std::span<const uint8_t> Data, std::vector<int16_t>& Samples) {
  if (Data.empty()) return;
  if (!started_) {
    // Fixed once, by the first byte of the stream; the remainder arithmetic below relies on it
    // staying the same afterwards.
    blockBytes_ = BlockBytesFor(Data.front(), offset_);
    started_ = true;
  }
  if (!pending_.empty()) {
    const size_t take = std::min(blockBytes_ - pending_.size(), Data.size());
    pending_.insert(pending_.end(), Data.begin(), Data.begin() + take);
    Data = Data.subspan(take);
    if (pending_.size() < blockBytes_) return;
    DecodeBlocks(pending_.data(), 1, offset_, Samples);
    offset_ += blockBytes_;
    pending_.clear();
  }
  const size_t blocks = Data.size() / blockBytes_;
  if (blocks > 0) {
    DecodeBlocks(Data.data(), blocks, offset_, Samples);
    offset_ += static_cast<int64_t>(blocks * blockBytes_);
  }
  // With 33-byte blocks, 70 bytes give two blocks and leave 4 bytes waiting.
  pending_.assign(Data.begin() + blocks * blockBytes_, Data.end());
}

void TBlockEncoder::Encode(std::span<const int16_t> Samples, std::vector<uint8_t>& Data) {
  if (!pending_.empty()) {
    const size_t take = std::min(blockSamples_ - pending_.size(), Samples.size());
    pending_.insert(pending_.end(), Samples.begin(), Samples.begin() + take);
    Samples = Samples.subspan(take);
    if (pending_.size() < blockSamples_) return;
    EncodeBlocks(pending_.data(), 1, Data);
    pending_.clear();
  }
  const size_t blocks = Samples.size() / blockSamples_;
  if (blocks > 0) EncodeBlocks(Samples.data(), blocks, Data);
  pending_.assign(Samples.begin() + blocks * blockSamples_, Samples.end());
}

void TBlockEncoder::Finish(std::vector<uint8_t>& Data) {
  if (pending_.empty()) return;
  // Zero samples fill the last block, so the encoded sound can be slightly longer than the input.
  pending_.resize(blockSamples_, 0);
  EncodeBlocks(pending_.data(), 1, Data);
  pending_.clear();
}

}  // namespace modem::voice
