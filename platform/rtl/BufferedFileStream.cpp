/*
 * Puts one buffer between callers and a file, used either for bytes read ahead or for bytes
 * waiting to be written, as writing_ tells. Reads go through ReadMore, which refills with Fill;
 * writes collect until Flush sends them. The caller's position_ and the file's own fileOffset_ are
 * tracked apart, so seeking costs nothing until bytes really move. Methods that use the position
 * or the buffer call Settle first, since one-byte reads advance only next_.
 */
#include "platform/rtl/BufferedFileStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rtl {

// At least one byte of buffer is needed: with none, the loop in Write would never advance.
TBufferedFileStream::TBufferedFileStream(const std::string& FileName, uint16_t Mode, int32_t BufferSize)
    : file_(FileName, Mode), buffer_(static_cast<size_t>(std::max<int32_t>(BufferSize, 1))) {
  size_ = std::max<int64_t>(file_.Seek(0, TSeekOrigin::soEnd), 0);
  // Finding the size left the file at its end, while position_ starts at 0; the first transfer
  // seeks back.
  fileOffset_ = size_;
}

TBufferedFileStream::~TBufferedFileStream() { Flush(); }

void TBufferedFileStream::Settle() {
  if (next_ == nullptr) return;
  // With bufferStart_ at 100 and next_ three bytes into the buffer, position_ becomes 103.
  position_ = bufferStart_ + (next_ - buffer_.data());
  next_ = end_ = nullptr;
}

void TBufferedFileStream::ArmByteReads() {
  // Leaving next_ equal to end_ sends the next one-byte read to ReadMore.
  if (writing_ || position_ < bufferStart_ || position_ >= bufferStart_ + bufferLength_) return;
  next_ = buffer_.data() + (position_ - bufferStart_);
  end_ = buffer_.data() + bufferLength_;
}

void TBufferedFileStream::Fail(const char* Action) {
  // A short write may leave errno at 0, which is reported as EIO.
  if (error_.empty())
    error_ = std::string("Cannot ") + Action + " file \"" + FileName() + "\". " +
             std::strerror(errno ? errno : EIO);
}

bool TBufferedFileStream::SeekFile(int64_t Offset) {
  // Sequential transfers stop here, without a system call.
  if (fileOffset_ == Offset) return true;
  errno = 0;
  if (file_.Seek(Offset, TSeekOrigin::soBeginning) != Offset) {
    Fail("seek in");
    return false;
  }
  fileOffset_ = Offset;
  return true;
}

bool TBufferedFileStream::Flush() {
  Settle();
  if (!writing_ || bufferLength_ == 0) return !Failed();
  const int32_t length = bufferLength_;
  // Emptied before the write, so bytes the system refuses are not sent again by a later Flush or
  // the destructor.
  bufferLength_ = 0;
  if (Failed() || !SeekFile(bufferStart_)) return false;
  errno = 0;
  const int32_t written = file_.Write(buffer_.data(), length);
  // A partial write moves the file by what it took; a negative result does not move it.
  fileOffset_ += std::max(written, 0);
  if (written != length) {
    Fail("write");
    return false;
  }
  return true;
}

bool TBufferedFileStream::Fill() {
  writing_ = false;
  bufferStart_ = position_;
  bufferLength_ = 0;
  if (Failed() || !SeekFile(position_)) return false;
  errno = 0;
  const int32_t n = file_.Read(buffer_.data(), static_cast<int32_t>(buffer_.size()));
  // TFileStream gives 0 bytes both at the end and on a failure; errno tells them apart.
  if (n <= 0) {
    if (errno != 0) Fail("read");
    return false;
  }
  fileOffset_ += n;
  bufferLength_ = n;
  return true;
}

int32_t TBufferedFileStream::ReadMore(void* Buffer, int32_t Count) {
  Settle();
  if (Count <= 0 || Failed()) return 0;
  if (writing_ && !Flush()) return 0;
  auto* out = static_cast<uint8_t*>(Buffer);
  int32_t done = 0;
  while (done < Count) {
    const int64_t ahead = bufferStart_ + bufferLength_ - position_;
    // After a flush writing_ is still true, so the first round goes to Fill, which switches the
    // buffer to reading.
    if (!writing_ && position_ >= bufferStart_ && ahead > 0) {
      const int32_t n = static_cast<int32_t>(std::min<int64_t>(ahead, Count - done));
      std::memcpy(out + done, buffer_.data() + (position_ - bufferStart_), static_cast<size_t>(n));
      done += n;
      position_ += n;
    } else if (!Fill()) {
      break;
    }
  }
  ArmByteReads();
  return done;
}

int32_t TBufferedFileStream::Write(const void* Buffer, int32_t Count) {
  Settle();
  if (Count <= 0 || Failed()) return 0;
  // Bytes go into the buffer only where they continue the bytes already waiting in it.
  if (!writing_ || position_ != bufferStart_ + bufferLength_) {
    if (writing_ && !Flush()) return 0;
    writing_ = true;
    // Starting a new run of writes drops any bytes read ahead; they are still in the file.
    bufferStart_ = position_;
    bufferLength_ = 0;
  }
  const auto* in = static_cast<const uint8_t*>(Buffer);
  int32_t done = 0;
  while (done < Count) {
    const int32_t n = std::min<int32_t>(static_cast<int32_t>(buffer_.size()) - bufferLength_, Count - done);
    std::memcpy(buffer_.data() + bufferLength_, in + done, static_cast<size_t>(n));
    bufferLength_ += n;
    done += n;
    position_ += n;
    size_ = std::max(size_, position_);
    // With a 4-byte buffer, writing 6 bytes at 0 flushes 4, moves bufferStart_ to 4 and leaves 2
    // waiting.
    if (bufferLength_ == static_cast<int32_t>(buffer_.size())) {
      if (!Flush()) return done;
      bufferStart_ = position_;
    }
  }
  return done;
}

int64_t TBufferedFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  Settle();
  const int64_t base = Origin == TSeekOrigin::soBeginning ? 0
                       : Origin == TSeekOrigin::soCurrent ? position_
                                                          : size_;
  // Positions past the end are kept; size_ grows only when something is written there.
  position_ = std::max<int64_t>(0, base + Offset);
  return position_;
}

}  // namespace rtl
