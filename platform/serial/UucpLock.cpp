#include "platform/serial/UucpLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#include "platform/rtl/Format.h"
#include "platform/rtl/Ticks.h"

namespace serial {
namespace {

// A lock file holds a PID and a newline; more than this is not a lock file of any known kind.
constexpr size_t kLockTextLimit = 64;
// How long a lock may stay flocked by someone while naming no live process: a takeover lasts
// microseconds, so a lock still in that state after this is held by a process that forked.
constexpr uint32_t kTakeOverLimitMs = 2000;

bool Alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// The PID at the start of a lock text (blanks, then decimal digits), 0 when there is none.
pid_t PidIn(const char* text, size_t size) {
  size_t i = 0;
  while (i < size && text[i] == ' ') ++i;
  long pid = 0;
  for (; i < size && text[i] >= '0' && text[i] <= '9'; ++i) {
    pid = pid * 10 + (text[i] - '0');
    if (pid > 0x7FFFFFFF) return 0;
  }
  return static_cast<pid_t>(pid);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

SerialResult LockedBy(const std::string& deviceName, pid_t owner) {
  if (owner <= 0) return Failure(SerialStatus::Busy, deviceName + " is locked by another process");
  return Failure(SerialStatus::Busy, rtl::Format("%s is locked by process %d", deviceName, owner));
}

SerialResult NotRegular(const std::string& deviceName, const std::string& lockPath) {
  return Failure(SerialStatus::Busy, deviceName + ": the lock file " + lockPath + " is not a regular file");
}

// A private file in the lock folder that already holds the full lock text and this process's flock,
// to be linked into place. fd holds none on a failure.
SerialResult MakeCandidate(const std::string& folder, std::string& path, rtl::UniqueFd& fd) {
  path = folder + "/LTMP.XXXXXX";
  fd.Reset(::mkostemp(path.data(), O_CLOEXEC));
  if (!fd.IsOpen()) return SystemFailure(path, errno);
  const std::string text = rtl::Format("%10d\n", ::getpid());
  const bool made = ::fchmod(fd.Get(), 0644) == 0 &&
                    ::write(fd.Get(), text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                    ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0;
  if (made) return {};
  const int error = errno;
  fd.Reset();
  ::unlink(path.c_str());
  return SystemFailure(path, error);
}

// What stands at the lock's name when linking ours failed.
enum class Found {
  Nothing,   // no lock now (it went, or it was stale and this process removed it): link again
  Changing,  // a lock that some process is taking over: look again shortly
  Refusal,   // a live lock, a lock file that is not a regular file, a failure: in refusal
};

Found Inspect(const std::string& lockPath, const std::string& deviceName, SerialResult& refusal) {
  const rtl::UniqueFd file(
      ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.IsOpen()) {
    if (errno == ENOENT) return Found::Nothing;
    refusal = errno == ELOOP ? NotRegular(deviceName, lockPath) : SystemFailure(lockPath, errno);
    return Found::Refusal;
  }
  struct stat opened {};
  if (::fstat(file.Get(), &opened) != 0) {
    refusal = SystemFailure(lockPath, errno);
    return Found::Refusal;
  }
  if (!S_ISREG(opened.st_mode)) {
    refusal = NotRegular(deviceName, lockPath);
    return Found::Refusal;
  }
  char text[kLockTextLimit];
  const ssize_t length = ::pread(file.Get(), text, sizeof text, 0);
  const pid_t owner = length > 0 ? PidIn(text, static_cast<size_t>(length)) : 0;
  const bool ownerLives = owner > 0 && Alive(owner);

  if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) {
      refusal = SystemFailure(lockPath, errno);
      return Found::Refusal;
    }
    if (ownerLives) {
      refusal = LockedBy(deviceName, owner);
      return Found::Refusal;
    }
    return Found::Changing;
  }
  // A lock of a program that takes no flock tells only by its PID.
  if (ownerLives) {
    refusal = LockedBy(deviceName, owner);
    return Found::Refusal;
  }
  // Stale. Its flock keeps every other taker waiting; the name must still be this file, since one
  // that took it over before may have put its own lock there already.
  struct stat named {};
  if (::lstat(lockPath.c_str(), &named) != 0 || !SameFile(named, opened)) return Found::Nothing;
  if (::unlink(lockPath.c_str()) != 0 && errno != ENOENT) {
    refusal = SystemFailure(lockPath, errno);
    return Found::Refusal;
  }
  return Found::Nothing;
}

}  // namespace

UucpLock::UucpLock(UucpLock&& other) noexcept
    : path_(std::exchange(other.path_, {})),
      fd_(std::move(other.fd_)),
      owner_(std::exchange(other.owner_, 0)) {}

UucpLock& UucpLock::operator=(UucpLock&& other) noexcept {
  if (this != &other) {
    Release();
    path_ = std::exchange(other.path_, {});
    fd_ = std::move(other.fd_);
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

std::string UucpLock::Folder() {
  const char* folder = std::getenv(kFolderVariable);
  return folder && *folder ? folder : kDefaultFolder;
}

UucpLockResult UucpLock::Acquire(const std::string& resolvedDevicePath, const std::string& deviceName) {
  UucpLockResult result;
  const std::string folder = Folder();
  if (::access(folder.c_str(), W_OK) != 0) return result;
  const std::string lockPath = folder + "/" + FileNameFor(resolvedDevicePath);
  std::string candidate;
  rtl::UniqueFd fd;
  SerialResult outcome = MakeCandidate(folder, candidate, fd);
  const uint32_t start = rtl::GetTickCount();
  while (outcome) {
    if (::link(candidate.c_str(), lockPath.c_str()) == 0) break;
    if (errno != EEXIST) {
      outcome = SystemFailure(lockPath, errno);
      break;
    }
    const Found found = Inspect(lockPath, deviceName, outcome);
    if (found == Found::Refusal) break;
    if (rtl::TicksSince(start) >= kTakeOverLimitMs) {
      outcome = LockedBy(deviceName, 0);
      break;
    }
    if (found == Found::Changing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (fd.IsOpen()) ::unlink(candidate.c_str());
  if (outcome) {
    result.lock.path_ = lockPath;
    result.lock.fd_ = std::move(fd);
    result.lock.owner_ = ::getpid();
  }
  result.status = outcome.status;
  result.message = std::move(outcome.message);
  return result;
}

void UucpLock::Release() {
  if (!fd_.IsOpen()) return;
  // The flock is still ours, so no other process can have replaced the file; the check keeps a lock
  // that a program without flock put there after removing ours by hand.
  struct stat mine {
  }, named{};
  if (owner_ == ::getpid() && ::fstat(fd_.Get(), &mine) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
      SameFile(mine, named))
    ::unlink(path_.c_str());
  fd_.Reset();
  path_.clear();
  owner_ = 0;
}

}  // namespace serial
