#pragma once
// Opening, reading and writing voice files: links are not followed, only regular files are read, and an
// output is created beside its final name and renamed into place when it is complete.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/rtl/UniqueFd.h"

namespace modem::voice {

// Writes all of Data to Fd, going on after a short or interrupted write; throws EVoiceFileError
// ("FILE: cannot write: ...") when a write fails.
void WriteAll(int Fd, std::span<const uint8_t> Data, const std::string& FileName);

// A descriptor of a regular file opened for reading; closed on destruction.
class TInputFile {
 public:
  explicit TInputFile(const std::string& FileName);
  TInputFile(const TInputFile&) = delete;
  TInputFile& operator=(const TInputFile&) = delete;
  int Fd() const { return fd_.Get(); }
  const std::string& Name() const { return name_; }
  // The file's length when it was opened.
  int64_t Size() const { return size_; }
  // Reads up to Count bytes at Offset, fewer only at the end. Throws EVoiceFileError.
  size_t ReadAt(int64_t Offset, uint8_t* Buffer, size_t Count);

 private:
  std::string name_;
  rtl::UniqueFd fd_;
  int64_t size_ = 0;
};

// Who an output is for: a private file (a caller's voice) is readable by its owner only; a shared one
// (a greeting, a converted file) follows the umask, and one that replaces a file keeps that file's mode.
enum class TFileAudience : uint8_t { Private, Shared };

class TOutputFile {
 public:
  explicit TOutputFile(const std::string& FileName, TFileAudience Audience = TFileAudience::Private);
  // Without Commit the temporary file is removed.
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;
  int Fd() const { return fd_.Get(); }
  const std::string& Name() const { return name_; }
  void Write(std::span<const uint8_t> Data);
  // Bytes written through Write.
  int64_t Written() const { return written_; }
  void Commit();

 private:
  void Fail(const std::string& Reason);
  std::string name_;
  std::string temp_;
  rtl::UniqueFd fd_;
  int64_t written_ = 0;
  bool committed_ = false;
};

}  // namespace modem::voice
