#pragma once
// The UUCP lock file that tells other programs a serial device is in use: /var/lock/LCK..<name>,
// holding the owner's PID as ten right-aligned ASCII digits and a newline. <name> is the device's
// resolved path below /dev with '/' turned into '_', so /dev/ttyS1 is "LCK..ttyS1" and the
// pseudo-terminal /dev/pts/5 is "LCK..pts_5" (a bare "LCK..5" could clash with another device).
//
// Threads: a lock is taken, moved and released by one thread at a time.
#include <sys/types.h>
#include <string>

#include "platform/serial/SerialResult.h"

namespace serial {

struct UucpLockResult;

class UucpLock {
 public:
  static constexpr const char* kFolder = "/var/lock";

  UucpLock() = default;  // holds nothing
  ~UucpLock() { Release(); }
  UucpLock(UucpLock&& other) noexcept;
  UucpLock& operator=(UucpLock&& other) noexcept;
  UucpLock(const UucpLock&) = delete;
  UucpLock& operator=(const UucpLock&) = delete;

  static std::string FileNameFor(const std::string& resolvedDevicePath);

  // Locks the device at resolvedDevicePath; deviceName is the name for messages. A lock left by a
  // process that is gone is removed first; one whose owner lives refuses with Busy and
  // "<deviceName> is locked by process <pid>". When the folder is not writable the result is ok and
  // the lock holds nothing: the device's flock still keeps others out.
  static UucpLockResult Acquire(const std::string& resolvedDevicePath, const std::string& deviceName);

  bool Held() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

  // Removes the lock file, when this process made it and it still names this process.
  void Release();

 private:
  std::string path_;
  pid_t owner_ = 0;
};

struct UucpLockResult : SerialResult {
  UucpLock lock;
};

}  // namespace serial
