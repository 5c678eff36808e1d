#pragma once
// TPty: a fresh pseudo-terminal pair, the real line a serial port or a modem is tested on. The code
// under test opens the slave side by its name (DeviceName); the test is the other end on the master.
// The slave stays open here too, so the line is up before the code under test opens it; close it
// (CloseSlave) where the line must go away with the last opener, and close the master (CloseMaster) to
// hang the line up. Both close when the object goes. While it lives, lock files go into a lock folder
// of its own (TLockFolder::Shared).
#include <memory>
#include <string>

#include "tests/support/LockFolder.h"

namespace testsupport {

class TPty {
 public:
  struct TOptions {
    bool Raw = true;           // the line starts in raw mode (no echo, no line editing)
    bool NonBlocking = false;  // reads and writes on the master never block
  };
  // Throws std::system_error when no pseudo-terminal can be had.
  TPty() : TPty(TOptions{}) {}
  explicit TPty(TOptions Options);
  ~TPty();
  TPty(const TPty&) = delete;
  TPty& operator=(const TPty&) = delete;

  const std::string& DeviceName() const { return deviceName_; }
  // -1 once closed.
  int Master() const { return master_; }
  int Slave() const { return slave_; }
  void CloseMaster();
  void CloseSlave();

 private:
  const std::shared_ptr<const TLockFolder> lockFolder_ = TLockFolder::Shared();
  int master_ = -1;
  int slave_ = -1;
  std::string deviceName_;
};

}  // namespace testsupport
