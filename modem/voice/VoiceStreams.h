#pragma once
// The voice files as the streams the voice modem plays from and records into, so that the modem's bytes
// go straight between the driver and the file. Neither throws: the first failure ends the stream and is
// kept for the report.
#include <cstdint>
#include <string>
#include <vector>

#include "modem/voice/VoiceFiles.h"
#include "platform/rtl/Streams.h"

namespace modem::voice {

class TVoiceRecorder;

// A file opened for playing, read a byte at a time by the driver. A read failure ends the stream.
class TPlayDataStream final : public rtl::TStream {
 public:
  explicit TPlayDataStream(TPlayData& Data) : data_(Data) {}
  int32_t Read(void* Buffer, int32_t Count) override;
  int32_t Write(const void*, int32_t) override { return 0; }
  int64_t Seek(int64_t, rtl::TSeekOrigin) override { return position_; }
  int64_t Size() override;
  const std::string& Error() const { return error_; }

 private:
  bool Refill();
  TPlayData& data_;
  std::vector<uint8_t> block_;
  size_t at_ = 0;
  int64_t position_ = 0;
  std::string error_;
};

// The record stream into a recorder. A failed write (a full disk, a folder gone) takes nothing more,
// which ends the recording.
class TRecorderStream final : public rtl::TStream {
 public:
  explicit TRecorderStream(TVoiceRecorder& Recorder) : recorder_(Recorder) {}
  int32_t Read(void*, int32_t) override { return 0; }
  int32_t Write(const void* Buffer, int32_t Count) override;
  int64_t Seek(int64_t, rtl::TSeekOrigin) override;
  const std::string& Error() const { return error_; }

 private:
  TVoiceRecorder& recorder_;
  std::string error_;
};

}  // namespace modem::voice
