/*
 * Passes bytes between the driver's stream calls and a play source or recorder, turning
 * EVoiceFileError into a short count and a kept text. Once error_ is set, nothing more is fetched
 * or written. While playing, at_ marks the next unread byte of block_.
 */
#include "modem/voice/VoiceStreams.h"

#include <algorithm>
#include <cstring>

#include "modem/voice/VoiceError.h"
#include "modem/voice/VoiceRecorder.h"

namespace modem::voice {

int32_t TPlayDataStream::Read(void* Buffer, int32_t Count) {
  auto* out = static_cast<uint8_t*>(Buffer);
  if (Count == 1 && at_ < block_.size()) [[likely]] {  // the driver's read, for every byte
    *out = block_[at_++];
    ++position_;
    return 1;
  }
  int32_t done = 0;
  while (done < Count) {
    if (at_ == block_.size() && !Refill()) break;
    const size_t n = std::min(static_cast<size_t>(Count - done), block_.size() - at_);
    std::memcpy(out + done, block_.data() + at_, n);
    at_ += n;
    done += static_cast<int32_t>(n);
  }
  position_ += done;
  return done;
}

// The file's own count may be lower than what was read, so the size never falls behind the
// position.
int64_t TPlayDataStream::Size() { return std::max(data_.Bytes(), position_); }

bool TPlayDataStream::Refill() {
  at_ = 0;
  if (!error_.empty()) return false;
  try {
    return data_.Next(block_);
  } catch (const EVoiceFileError& e) {
    error_ = e.what();
    // With block_ empty and at_ 0, the next Read comes back to Refill and ends there.
    block_.clear();
    return false;
  }
}

int32_t TRecorderStream::Write(const void* Buffer, int32_t Count) {
  if (!error_.empty()) return 0;
  try {
    recorder_.Write({static_cast<const uint8_t*>(Buffer), static_cast<size_t>(Count)});
    return Count;
  } catch (const EVoiceFileError& e) {
    error_ = e.what();
    return 0;
  }
}

int64_t TRecorderStream::Seek(int64_t, rtl::TSeekOrigin) { return recorder_.Bytes(); }

}  // namespace modem::voice
