/*
 * Opens, reads and replaces files through plain POSIX calls, turning their failures into
 * EVoiceFileError with the file's name. Input is read by position, so callers share no file offset
 * that could get out of step. Output collects in a hidden temporary file in the target's folder,
 * and the target itself stays untouched until Commit renames the finished file over it. Commit
 * closes the descriptor, so it has to be the last call; an object destroyed without it takes its
 * temporary file along.
 */
#include "modem/voice/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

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
  fd_.Reset(::open(FileName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (!fd_.IsOpen()) throw EVoiceFileError(FileName, "cannot open: " + SystemText());
  struct stat st {};
  if (::fstat(fd_.Get(), &st) != 0 || !S_ISREG(st.st_mode))
    throw EVoiceFileError(FileName, "not a regular file");
  size_ = st.st_size;
}

size_t TInputFile::ReadAt(int64_t Offset, uint8_t* Buffer, size_t Count) {
  size_t done = 0;
  while (done < Count) {
    const ssize_t n = ::pread(fd_.Get(), Buffer + done, Count - done, Offset + static_cast<int64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      throw EVoiceFileError(name_, Offset + static_cast<int64_t>(done), "cannot read: " + SystemText());
    // End of file is no error here: the caller sees it as a count smaller than it asked for.
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

TOutputFile::TOutputFile(const std::string& FileName, TFileAudience Audience) : name_(FileName) {
  const std::string stem = FolderOf(FileName) + "/." + BaseOf(FileName) + ".";
  // The kernel applies the umask to the mode a file is created with; mkstemp's is always 0600.
  const mode_t mode = Audience == TFileAudience::Private ? 0600 : 0666;
  std::random_device random;
  for (int attempt = 0; !fd_.IsOpen(); ++attempt) {
    temp_ = stem + std::to_string(random() % 1000000000u);
    fd_.Reset(::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    // Only a name already taken is worth another try, and attempt 100 is the last; any other error
    // would come back for every name.
    if (!fd_.IsOpen() && (errno != EEXIST || attempt >= 100))
      throw EVoiceFileError(FileName, "cannot create: " + SystemText());
  }
  struct stat old {};
  // fchmod is not subject to the umask, so the replaced file's mode carries over exactly. lstat
  // sees a link as a link, whose target's mode is thus not copied.
  if (Audience == TFileAudience::Shared && ::lstat(FileName.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(fd_.Get(), old.st_mode & 07777);
}

TOutputFile::~TOutputFile() {
  fd_.Reset();
  if (!committed_) ::unlink(temp_.c_str());
}

// Reads errno, so it has to follow the failing call directly.
void TOutputFile::Fail(const std::string& Reason) {
  throw EVoiceFileError(name_, Reason + ": " + SystemText());
}

void TOutputFile::Write(std::span<const uint8_t> Data) {
  WriteAll(fd_.Get(), Data, name_);
  written_ += static_cast<int64_t>(Data.size());
}

void TOutputFile::Commit() {
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file. Closing can report a write error too. committed_ is set last, so that a
  // failure in any step still lets the destructor remove the temporary file.
  if (::fsync(fd_.Get()) != 0) Fail("cannot write");
  if (fd_.Close() != 0) Fail("cannot write");
  if (::rename(temp_.c_str(), name_.c_str()) != 0) Fail("cannot write");
  committed_ = true;
}

}  // namespace modem::voice
