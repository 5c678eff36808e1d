#pragma once
// The UUCP lock file that tells other programs a serial device is in use: /var/lock/LCK..<name>,
// holding the owner's PID as ten right-aligned ASCII digits and a newline. <name> is the device's
// resolved path below /dev with '/' turned into '_', so /dev/ttyS1 is "LCK..ttyS1" and the
// pseudo-terminal /dev/pts/5 is "LCK..pts_5" (a bare "LCK..5" could clash with another device).
//
// The lock folder is writable by everyone, so its files are outside input and lock holders race:
// - The lock file appears complete or not at all (written to a private file, hard-linked into place),
//   and its holder keeps it open with an flock(LOCK_EX) from before it appears until it is removed.
//   A lock whose flock is held is live, whatever PID it names.
// - A stale lock (its PID is gone, or it names none) is taken over only while holding its flock and
//   after checking that the name still names the file that was locked, so two processes can never
//   both remove it and both believe they hold the device; the one that removes it does not own the
//   name either and links its own lock like everyone else.
// - A lock file is opened with O_NOFOLLOW | O_NONBLOCK and must be a regular file; at most 64 bytes
//   of it are read. A link, pipe or device there refuses the device with a message naming it.
// Locks of programs that take no flock are judged by their PID alone, as they always were.
//
// The folder is /var/lock unless the environment variable VELMORA_LOCKDIR names another (tests give
// each run a folder of its own, so none leaves a lock file in the machine's folder).
//
// Threads: a lock is taken, moved and released by one thread at a time.
#include <sys/types.h>
#include <string>

#include "platform/rtl/UniqueFd.h"
#include "platform/serial/SerialResult.h"

namespace serial {

struct UucpLockResult;

class UucpLock {
 public:
  static constexpr const char* kDefaultFolder = "/var/lock";
  static constexpr const char* kFolderVariable = "VELMORA_LOCKDIR";
  // The lock folder: $VELMORA_LOCKDIR when set and not empty, otherwise kDefaultFolder.
  static std::string Folder();

  UucpLock() = default;  // holds nothing
  ~UucpLock() { Release(); }
  UucpLock(UucpLock&& other) noexcept;
  UucpLock& operator=(UucpLock&& other) noexcept;
  UucpLock(const UucpLock&) = delete;
  UucpLock& operator=(const UucpLock&) = delete;

  static std::string FileNameFor(const std::string& resolvedDevicePath);

  // Locks the device at resolvedDevicePath; deviceName is the name for messages. A stale lock is
  // taken over; a live one refuses with Busy and "<deviceName> is locked by process <pid>" (or "by
  // another process" when it names none that lives); a lock file that is not a regular file refuses
  // with Busy and "<deviceName>: the lock file <path> is not a regular file". When the folder is not
  // writable the result is ok and the lock holds nothing: the device's flock still keeps others out.
  static UucpLockResult Acquire(const std::string& resolvedDevicePath, const std::string& deviceName);

  bool Held() const { return fd_.IsOpen(); }
  const std::string& Path() const { return path_; }

  // Removes the lock file while still holding its flock, then lets go of it. A forked child that
  // inherited the lock leaves its parent's file in place.
  void Release();

 private:
  std::string path_;
  rtl::UniqueFd fd_;  // the lock file, open and flocked while held
  pid_t owner_ = 0;
};

struct UucpLockResult : SerialResult {
  UucpLock lock;
};

}  // namespace serial
