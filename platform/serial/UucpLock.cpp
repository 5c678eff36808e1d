#include "platform/serial/UucpLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <utility>

#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

namespace serial {
namespace {

// The PID in a lock file, 0 when the file is gone or holds no PID.
pid_t OwnerOf(const std::string& lockPath) {
  std::ifstream file(lockPath);
  std::string text;
  std::getline(file, text);
  return std::max(rtl::StrToIntDef(text, 0), 0);
}

bool Alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// A private file in the lock folder that already holds the full lock text, to be linked into place.
SerialResult WriteTemporary(const std::string& text, std::string& temporaryPath) {
  std::string name = std::string(UucpLock::kFolder) + "/LTMP.XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return SystemFailure(name, errno);
  temporaryPath = name;
  const bool written =
      ::fchmod(fd, 0644) == 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  const int error = errno;
  ::close(fd);
  if (!written) {
    ::unlink(name.c_str());
    return SystemFailure(name, error);
  }
  return {};
}

// The lock appears complete or not at all: link() of a written file is atomic and fails when the lock
// exists, so no reader ever finds it empty and takes it for stale. A stale lock is removed and the
// link tried again; the further rounds settle a race with another process removing the same one.
SerialResult LinkLock(const std::string& temporary, const std::string& lockPath,
                      const std::string& deviceName) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (::link(temporary.c_str(), lockPath.c_str()) == 0) return {};
    if (errno != EEXIST) return SystemFailure(lockPath, errno);
    if (const pid_t owner = OwnerOf(lockPath); owner > 0 && Alive(owner))
      return Failure(SerialStatus::Busy, rtl::Format("%s is locked by process %d", deviceName, owner));
    if (::unlink(lockPath.c_str()) != 0 && errno != ENOENT) return SystemFailure(lockPath, errno);
  }
  return Failure(SerialStatus::Busy, deviceName + " is locked by another process");
}

}  // namespace

UucpLock::UucpLock(UucpLock&& other) noexcept
    : path_(std::exchange(other.path_, {})), owner_(std::exchange(other.owner_, 0)) {}

UucpLock& UucpLock::operator=(UucpLock&& other) noexcept {
  if (this != &other) {
    Release();
    path_ = std::exchange(other.path_, {});
    owner_ = std::exchange(other.owner_, 0);
  }
  return *this;
}

std::string UucpLock::FileNameFor(const std::string& resolvedDevicePath) {
  std::string name = resolvedDevicePath;
  if (name.starts_with("/dev/")) {
    name.erase(0, 5);
  } else {
    while (name.starts_with('/')) name.erase(0, 1);
  }
  for (char& c : name)
    if (c == '/') c = '_';
  return "LCK.." + name;
}

UucpLockResult UucpLock::Acquire(const std::string& resolvedDevicePath, const std::string& deviceName) {
  UucpLockResult result;
  if (::access(kFolder, W_OK) != 0) return result;
  const std::string lockPath = std::string(kFolder) + "/" + FileNameFor(resolvedDevicePath);
  const pid_t self = ::getpid();
  std::string temporary;
  SerialResult outcome = WriteTemporary(rtl::Format("%10d\n", self), temporary);
  if (outcome) {
    outcome = LinkLock(temporary, lockPath, deviceName);
    ::unlink(temporary.c_str());
  }
  if (outcome) {
    result.lock.path_ = lockPath;
    result.lock.owner_ = self;
  }
  result.status = outcome.status;
  result.message = std::move(outcome.message);
  return result;
}

void UucpLock::Release() {
  if (path_.empty()) return;
  // A forked child that inherited the lock must not remove its parent's lock.
  if (owner_ == ::getpid() && OwnerOf(path_) == owner_) ::unlink(path_.c_str());
  path_.clear();
  owner_ = 0;
}

}  // namespace serial
