#pragma once
// Opening, reading and writing voice files: links are not followed, only regular files are read, and an
// output is created beside its final name, readable by its owner only, and renamed into place when it
// is complete.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace modem::voice {

// Writes all of Data to Fd, going on after a short or interrupted write; throws EVoiceFileError
// ("FILE: cannot write: ...") when a write fails.
void WriteAll(int Fd, std::span<const uint8_t> Data, const std::string& FileName);

// A descriptor of a regular file opened for reading; closed on destruction.
class TInputFile {
 public:
  explicit TInputFile(const std::string& FileName);
  ~TInputFile();
  TInputFile(const TInputFile&) = delete;
  TInputFile& operator=(const TInputFile&) = delete;
  int Fd() const { return fd_; }
  // Hands the descriptor to someone who closes it.
  int Release();
  std::vector<uint8_t> ReadAll();

 private:
  std::string name_;
  int fd_ = -1;
};

class TOutputFile {
 public:
  explicit TOutputFile(const std::string& FileName);
  // Without Commit the temporary file is removed.
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;
  int Fd() const { return fd_; }
  // Hands the descriptor to someone who closes it; Commit then only renames.
  int Release();
  void Write(std::span<const uint8_t> Data);
  void Commit();

 private:
  void Fail(const std::string& Reason);
  std::string name_;
  std::string temp_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace modem::voice
