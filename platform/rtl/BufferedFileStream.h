#pragma once
// TBufferedFileStream: a file stream that reads and writes through a buffer, for callers that take
// one byte at a time (the voice streams of the modem drivers). It opens the file as TFileStream does
// and raises what TFileStream raises (EFOpenError, EFCreateError, with the system's reason).
//
// A read or write that the system refuses later does not raise: the stream keeps the system's message
// (Failed, ErrorMessage), and from then on reads give no bytes and writes take none. Buffered bytes go
// to the file when the buffer is full, before a read, on Flush and in the destructor; call Flush
// before letting go of a written file to learn whether everything reached it.
//
// No threads: one caller at a time, like every stream.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Streams.h"

namespace rtl {

class TBufferedFileStream : public TStream {
 public:
  static constexpr int32_t kDefaultBufferSize = 64 * 1024;

  TBufferedFileStream(const std::string& FileName, uint16_t Mode, int32_t BufferSize = kDefaultBufferSize);
  ~TBufferedFileStream() override;

  // One byte that is in the buffer costs a comparison and a copy: the voice streams are read a byte at
  // a time.
  int32_t Read(void* Buffer, int32_t Count) override {
    if (Count != 1 || next_ == end_) return ReadMore(Buffer, Count);
    *static_cast<uint8_t*>(Buffer) = *next_++;
    return 1;
  }
  int32_t Write(const void* Buffer, int32_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return size_; }

  // Writes the buffered bytes to the file; false when the system refused (now or before).
  bool Flush();
  bool Failed() const { return !error_.empty(); }
  const std::string& ErrorMessage() const { return error_; }
  const std::string& FileName() const { return file_.FileName(); }

 private:
  int32_t ReadMore(void* Buffer, int32_t Count);
  // While bytes read ahead are handed out one at a time, the position is next_ in the buffer: Settle
  // brings position_ up to date and ends that, before anything else looks at the position or the buffer.
  void Settle();
  // Hands out the buffered bytes from position_ one at a time again.
  void ArmByteReads();
  // Fills the buffer from the file at position_; false at the end of the file or on a failure.
  bool Fill();
  // Moves the file's own offset to Offset when it is elsewhere; false on a failure.
  bool SeekFile(int64_t Offset);
  // Keeps the first failure with the system's reason for the current errno.
  void Fail(const char* Action);

  TFileStream file_;
  int64_t fileOffset_ = 0;  // where the file's own offset stands
  std::vector<uint8_t> buffer_;
  int64_t bufferStart_ = 0;   // the file offset of buffer_[0]
  int32_t bufferLength_ = 0;  // bytes read ahead, or bytes waiting to be written
  bool writing_ = false;      // the buffer holds bytes to write
  int64_t position_ = 0;
  const uint8_t* next_ = nullptr;  // the next buffered byte of a one-byte read, up to end_
  const uint8_t* end_ = nullptr;
  int64_t size_ = 0;
  std::string error_;
};

}  // namespace rtl
