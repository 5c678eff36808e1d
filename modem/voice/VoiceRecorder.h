#pragma once
// A recording written as it arrives from the modem, so that the file is complete and playable at every
// moment, also when the call ends badly: a WAV file (decoded, 16-bit mono, its header rewritten with
// every write), an RMD file (the header first, then the modem's bytes) or the headerless bytes. The
// bytes reach the file with every write (the driver writes a tenth of a second of data at a time), so a
// killed program loses at most what it had not yet been given. The file is created without following a
// link and readable by its owner only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "modem/voice/VoiceFiles.h"
#include "platform/rtl/UniqueFd.h"

namespace modem::voice {

class TWavWriter;

class TVoiceRecorder {
 public:
  // Records into FileName. A file of that name stays as it is until the recording holds data: the
  // recording goes into a new file beside it, which takes the name with the first data written.
  // Throws EVoiceFileError when the file cannot be created.
  TVoiceRecorder(const std::string& FileName, TFileKind Kind, const TVoiceFormatInfo& Format,
                 int32_t SampleRate);
  // Records into the file that Fd has open, created under FileName.
  TVoiceRecorder(rtl::UniqueFd Fd, const std::string& FileName, TFileKind Kind,
                 const TVoiceFormatInfo& Format, int32_t SampleRate);
  ~TVoiceRecorder();
  TVoiceRecorder(const TVoiceRecorder&) = delete;
  TVoiceRecorder& operator=(const TVoiceRecorder&) = delete;

  // Throws EVoiceFileError when the bytes cannot be written (the system's reason; the file then holds
  // what was written before, a whole WAV or whole blocks, and Bytes counts that) or are not of the
  // format (the offset is counted in the modem's data).
  void Write(std::span<const uint8_t> ModemBytes);
  // Makes what was written survive a power loss (and the new name, when it took one). Throws
  // EVoiceFileError.
  void Sync();
  // The modem's bytes the file holds and their playing time.
  int64_t Bytes() const { return bytes_; }
  double Seconds() const;

 private:
  void Start(TFileKind Kind);
  void WriteBytes(std::span<const uint8_t> ModemBytes);
  // The new file takes the recording's name once it holds data.
  void TakeName();
  // Closes the file; a new file that never took the name goes.
  void Discard();
  std::string name_;
  std::string pending_;  // the new file's own name until it takes name_
  const TVoiceFormatInfo& format_;
  int32_t rate_;
  rtl::UniqueFd fd_;
  std::unique_ptr<TVoiceDecoder> decoder_;
  std::unique_ptr<TWavWriter> wav_;
  int64_t header_ = 0;
  int64_t bytes_ = 0;
  bool renamed_ = false;
};

}  // namespace modem::voice
