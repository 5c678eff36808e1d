#pragma once
// TLockFolder: a fresh folder for the serial layer's UUCP lock files (VELMORA_LOCKDIR) for as long as
// it is held, so a test that opens a device never leaves a lock file in the machine's /run/lock, and
// tests side by side never see each other's locks. Child processes started meanwhile inherit it. The
// variable's earlier value comes back when the last holder lets go.
//   const auto lockFolder = testsupport::TLockFolder::Shared();  // TPtyPeer holds one already
// Shared may be called from any thread; the variable is set while no other holder exists.
#include <memory>
#include <optional>
#include <string>

#include "tests/support/TempDir.h"

namespace testsupport {

class TLockFolder {
 public:
  // The folder in use when one is held already (by a TPtyPeer, by the test, by the parent of a forked
  // child), otherwise a fresh one.
  static std::shared_ptr<const TLockFolder> Shared();

  TLockFolder();
  ~TLockFolder();
  TLockFolder(const TLockFolder&) = delete;
  TLockFolder& operator=(const TLockFolder&) = delete;

  const std::filesystem::path& Path() const { return dir_.Path(); }

 private:
  const TTempDir dir_{"velmora-lock"};
  std::optional<std::string> earlier_;
};

}  // namespace testsupport
