/*
 * Cuts a stream that arrives in arbitrary pieces into whole blocks for the derived codecs. A call
 * first tops up the block left in pending_, then hands the whole blocks straight from the caller's
 * buffer to the codec, and keeps the tail. Encoding needs a closing Finish, which pads that tail;
 * the decoder leaves it visible through Pending.
 */
#include "modem/voice/BlockCodec.h"

#include <algorithm>

namespace modem::voice {

void TBlockDecoder::Decode(std::span<const uint8_t> Data, std::vector<int16_t>& Samples) {
  if (Data.empty()) return;
  if (!started_) {
    block_bytes_ = BlockBytesFor(Data.front(), offset_);
    started_ = true;
  }
  if (!pending_.empty()) {
    // With 38-byte blocks, 30 bytes waiting and 100 arriving, 8 complete the block, 2 blocks
    // follow directly and 16 wait.
    const size_t take = std::min(block_bytes_ - pending_.size(), Data.size());
    pending_.insert(pending_.end(), Data.begin(), Data.begin() + take);
    Data = Data.subspan(take);
    if (pending_.size() < block_bytes_) return;
    DecodeBlocks(pending_.data(), 1, offset_, Samples);
    offset_ += block_bytes_;
    pending_.clear();
  }
  const size_t blocks = Data.size() / block_bytes_;
  if (blocks > 0) {
    DecodeBlocks(Data.data(), blocks, offset_, Samples);
    offset_ += static_cast<int64_t>(blocks * block_bytes_);
  }
  // Replaces the old tail, which is empty by now.
  pending_.assign(Data.begin() + blocks * block_bytes_, Data.end());
}

void TBlockEncoder::Encode(std::span<const int16_t> Samples, std::vector<uint8_t>& Data) {
  if (!pending_.empty()) {
    const size_t take = std::min(block_samples_ - pending_.size(), Samples.size());
    pending_.insert(pending_.end(), Samples.begin(), Samples.begin() + take);
    Samples = Samples.subspan(take);
    if (pending_.size() < block_samples_) return;
    EncodeBlocks(pending_.data(), 1, Data);
    pending_.clear();
  }
  const size_t blocks = Samples.size() / block_samples_;
  if (blocks > 0) EncodeBlocks(Samples.data(), blocks, Data);
  pending_.assign(Samples.begin() + blocks * block_samples_, Samples.end());
}

void TBlockEncoder::Finish(std::vector<uint8_t>& Data) {
  if (pending_.empty()) return;
  pending_.resize(block_samples_, 0);
  EncodeBlocks(pending_.data(), 1, Data);
  pending_.clear();
}

}  // namespace modem::voice
