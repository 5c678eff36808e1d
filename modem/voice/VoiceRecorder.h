#pragma once
// A recording written as it arrives from the modem, so that the file is complete and playable at every
// moment, also when the call ends badly: a WAV file (decoded, 16-bit mono, its header rewritten with
// every write), an RMD file (the header first, then the modem's bytes) or the headerless bytes. The file
// is created (or emptied) without following a link and readable by its owner only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "modem/voice/VoiceFiles.h"

namespace modem::voice {

class TVoiceRecorder {
 public:
  // Throws EVoiceFileError when the file cannot be created.
  TVoiceRecorder(const std::string& FileName, TFileKind Kind, const TVoiceFormatInfo& Format,
                 int32_t SampleRate);
  ~TVoiceRecorder();
  TVoiceRecorder(const TVoiceRecorder&) = delete;
  TVoiceRecorder& operator=(const TVoiceRecorder&) = delete;

  // Throws EVoiceFileError when the bytes cannot be written or are not of the format (the offset is
  // counted in the modem's data).
  void Write(std::span<const uint8_t> ModemBytes);
  // The modem's bytes written so far and their playing time.
  int64_t Bytes() const { return bytes_; }
  double Seconds() const;

 private:
  class TWavSink;
  std::string name_;
  const TVoiceFormatInfo& format_;
  int32_t rate_;
  int fd_ = -1;
  std::unique_ptr<TVoiceDecoder> decoder_;
  std::unique_ptr<TWavSink> wav_;
  int64_t bytes_ = 0;
};

}  // namespace modem::voice
