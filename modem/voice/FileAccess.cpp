#include "modem/voice/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "modem/voice/VoiceError.h"

namespace modem::voice {
namespace {

std::string SystemText() { return std::strerror(errno); }

std::string FolderOf(const std::string& FileName) {
  const size_t slash = FileName.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : FileName.substr(0, slash);
}

std::string BaseOf(const std::string& FileName) {
  const size_t slash = FileName.rfind('/');
  return slash == std::string::npos ? FileName : FileName.substr(slash + 1);
}

}  // namespace

void WriteAll(int Fd, std::span<const uint8_t> Data, const std::string& FileName) {
  while (!Data.empty()) {
    const ssize_t n = ::write(Fd, Data.data(), Data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EVoiceFileError(FileName, "cannot write: " + SystemText());
    Data = Data.subspan(static_cast<size_t>(n));
  }
}

TInputFile::TInputFile(const std::string& FileName) : name_(FileName) {
  // Non-blocking so that a named pipe cannot hold the open; only a regular file is read.
  fd_ = ::open(FileName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) throw EVoiceFileError(FileName, "cannot open: " + SystemText());
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw EVoiceFileError(FileName, "not a regular file");
  }
}

TInputFile::~TInputFile() {
  if (fd_ >= 0) ::close(fd_);
}

int TInputFile::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

std::vector<uint8_t> TInputFile::ReadAll() {
  std::vector<uint8_t> data;
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      throw EVoiceFileError(name_, static_cast<int64_t>(data.size()), "cannot read: " + SystemText());
    if (n == 0) return data;
    data.insert(data.end(), buffer, buffer + n);
  }
}

TOutputFile::TOutputFile(const std::string& FileName) : name_(FileName) {
  temp_ = FolderOf(FileName) + "/." + BaseOf(FileName) + ".XXXXXX";
  fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
  if (fd_ < 0) throw EVoiceFileError(FileName, "cannot create: " + SystemText());
}

TOutputFile::~TOutputFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(temp_.c_str());
}

int TOutputFile::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void TOutputFile::Fail(const std::string& Reason) {
  throw EVoiceFileError(name_, Reason + ": " + SystemText());
}

void TOutputFile::Write(std::span<const uint8_t> Data) { WriteAll(fd_, Data, name_); }

void TOutputFile::Commit() {
  if (fd_ >= 0) {
    if (::fsync(fd_) != 0) Fail("cannot write");
    const int fd = Release();
    if (::close(fd) != 0) Fail("cannot write");
  }
  if (::rename(temp_.c_str(), name_.c_str()) != 0) Fail("cannot write");
  committed_ = true;
}

}  // namespace modem::voice
