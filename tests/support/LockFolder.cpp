/*
 * Points the lock folder variable at a temporary directory while a TLockFolder lives, and lets
 * callers of Shared hold one instance together.
 */
#include "tests/support/LockFolder.h"

#include <cstdlib>
#include <mutex>

#include "platform/serial/UucpLock.h"

namespace testsupport {

std::shared_ptr<const TLockFolder> TLockFolder::Shared() {
  static std::mutex lock;
  // Weak, so that this static does not itself keep the folder and the changed variable alive.
  static std::weak_ptr<const TLockFolder> current;
  const std::lock_guard guard(lock);
  std::shared_ptr<const TLockFolder> folder = current.lock();
  if (!folder) {
    folder = std::make_shared<const TLockFolder>();
    current = folder;
  }
  return folder;
}

TLockFolder::TLockFolder() {
  // Stays empty when the variable was unset, which tells the destructor to unset it again.
  if (const char* value = std::getenv(serial::UucpLock::kFolderVariable)) earlier_ = value;
  ::setenv(serial::UucpLock::kFolderVariable, dir_.Path().c_str(), 1);
}

TLockFolder::~TLockFolder() {
  if (earlier_)
    ::setenv(serial::UucpLock::kFolderVariable, earlier_->c_str(), 1);
  else
    ::unsetenv(serial::UucpLock::kFolderVariable);
}

}  // namespace testsupport
