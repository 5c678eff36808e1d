#include "platform/rtl/Streams.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/UniqueFd.h"

namespace rtl {

int64_t TStream::Size() {
  const int64_t here = Seek(0, TSeekOrigin::soCurrent);
  const int64_t end = Seek(0, TSeekOrigin::soEnd);
  Seek(here, TSeekOrigin::soBeginning);
  return end;
}

void TStream::ReadBuffer(void* Buffer, int32_t Count) {
  if (Count > 0 && Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int32_t Count) {
  if (Count > 0 && Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

int32_t TMemoryStream::ReadMore(void* Buffer, int32_t Count) {
  if (Count <= 0 || position_ >= data_.size()) return 0;
  const size_t n = std::min(static_cast<size_t>(Count), data_.size() - position_);
  std::memcpy(Buffer, data_.data() + position_, n);
  position_ += n;
  return static_cast<int32_t>(n);
}

int32_t TMemoryStream::Write(const void* Buffer, int32_t Count) {
  if (Count <= 0) return 0;
  const size_t n = static_cast<size_t>(Count);
  if (position_ + n > data_.size()) data_.resize(position_ + n);
  std::memcpy(data_.data() + position_, Buffer, n);
  position_ += n;
  return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int64_t base = 0;
  if (Origin == TSeekOrigin::soCurrent) base = static_cast<int64_t>(position_);
  if (Origin == TSeekOrigin::soEnd) base = static_cast<int64_t>(data_.size());
  position_ = static_cast<size_t>(std::max<int64_t>(0, base + Offset));
  return static_cast<int64_t>(position_);
}

void TMemoryStream::Clear() {
  data_.clear();
  position_ = 0;
}

namespace {

// The system's reason for a failed open, with a symbolic link said as such: written files are
// never opened through one (O_NOFOLLOW), where the system only says "Too many levels of symbolic
// links".
std::string OpenFailure(int Error) {
  if (Error == ELOOP) return "It is a symbolic link, which is not followed";
  return std::strerror(Error);
}

[[noreturn]] void CannotOpen(const std::string& FileName, bool Create, const std::string& Why) {
  if (Create) throw EFCreateError("Cannot create file \"" + FileName + "\". " + Why);
  throw EFOpenError("Cannot open file \"" + FileName + "\". " + Why);
}

}  // namespace

struct TFileStream::TPrivate {
  std::string FileName;
  UniqueFd Fd;
};

TFileStream::TFileStream(const std::string& FileName, uint16_t Mode) : d_(std::make_unique<TPrivate>()) {
  d_->FileName = FileName;
  const bool create = Mode == fmCreate;
  const bool openOrCreate = !create && (Mode & fmOpenOrCreate);
  const uint16_t access = create ? fmOpenReadWrite : (Mode & 3);
  const bool writing = access != fmOpenRead;
  int flags = O_CLOEXEC;
  if (access == fmOpenWrite)
    flags |= O_WRONLY;
  else if (access == fmOpenReadWrite)
    flags |= O_RDWR;
  else
    flags |= O_RDONLY;
  if (writing) flags |= O_NOFOLLOW;
  if (create || openOrCreate) flags |= O_CREAT;
  // Created files are private to their user; the folder decides who else may see them.
  d_->Fd.Reset(::open(FileName.c_str(), flags, 0600));
  if (!d_->Fd.IsOpen()) CannotOpen(FileName, create, OpenFailure(errno));
  // Only a regular file is locked and has a length to cut: a device such as /dev/null is written as
  // it is, by any number of writers at once.
  struct stat opened {};
  const bool regular = ::fstat(d_->Fd.Get(), &opened) == 0 && S_ISREG(opened.st_mode);
  // A new file is emptied only once its lock is held and through this descriptor, so it never
  // wipes a file that another writer holds, nor one that was put in its name meanwhile.
  const uint16_t share = create ? fmShareDenyWrite : (Mode & 0xF0);
  if (regular && writing && (share == fmShareDenyWrite || share == fmShareExclusive) &&
      ::flock(d_->Fd.Get(), LOCK_EX | LOCK_NB) != 0)
    CannotOpen(FileName, create, "The file is being written by another process or component");
  if (create && regular && ::ftruncate(d_->Fd.Get(), 0) != 0)
    CannotOpen(FileName, create, std::strerror(errno));
}

TFileStream::~TFileStream() = default;

const std::string& TFileStream::FileName() const { return d_->FileName; }
int TFileStream::Handle() const { return d_->Fd.Get(); }

int32_t TFileStream::Read(void* Buffer, int32_t Count) {
  if (Count <= 0) return 0;
  ssize_t n;
  do n = ::read(d_->Fd.Get(), Buffer, static_cast<size_t>(Count));
  while (n < 0 && errno == EINTR);
  return n < 0 ? 0 : static_cast<int32_t>(n);
}

int32_t TFileStream::Write(const void* Buffer, int32_t Count) {
  const auto* p = static_cast<const uint8_t*>(Buffer);
  int32_t done = 0;
  while (done < Count) {
    const ssize_t n = ::write(d_->Fd.Get(), p + done, static_cast<size_t>(Count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<int32_t>(n);
  }
  return done;
}

bool TFileStream::SetSize(int64_t NewSize) {
  return ::ftruncate(d_->Fd.Get(), static_cast<off_t>(NewSize)) == 0;
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  const int whence = Origin == TSeekOrigin::soBeginning ? SEEK_SET
                     : Origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                        : SEEK_END;
  const off_t r = ::lseek(d_->Fd.Get(), static_cast<off_t>(Offset), whence);
  return r < 0 ? -1 : static_cast<int64_t>(r);
}

}  // namespace rtl
