#pragma once
// PseudoTerminal: a fresh pseudo-terminal pair, the serial line that the modem simulator offers and that
// tests run a port or a modem on. The side with the modem's end is the master; the program that uses
// the line opens the slave by its name (DeviceName). The slave stays open here too, so the line is up
// before its user opens it and the master never reads EIO while users come and go; close it
// (CloseSlave) where the line must go away with its last user, and close the master (CloseMaster) to
// hang the line up. Both close when the object goes.
//
// Threads: like a pair of descriptors. Master() and Slave() may be used from any thread while nobody
// closes them.
#include <cstddef>
#include <string>

#include "platform/rtl/UniqueFd.h"

namespace serial {

class PseudoTerminal {
 public:
  struct Options {
    bool raw = true;           // the line starts in raw mode (no echo, no line editing)
    bool nonBlocking = false;  // reads and writes on the master never block
  };
  // Throws std::system_error when the system refuses.
  PseudoTerminal() : PseudoTerminal(Options{}) {}
  explicit PseudoTerminal(Options options);

  const std::string& DeviceName() const { return deviceName_; }
  // -1 once closed.
  int Master() const { return master_.Get(); }
  int Slave() const { return slave_.Get(); }
  // The master is open: the line is up.
  bool IsOpen() const { return master_.IsOpen(); }
  // Bytes the master sent that nobody has read on the slave side yet.
  size_t UnreadBySlave() const;

  void CloseMaster() { master_.Reset(); }
  void CloseSlave() { slave_.Reset(); }
  // Hangs the line up for good: the slave's users read and poll the hang-up from now on.
  void Close() {
    CloseSlave();
    CloseMaster();
  }

 private:
  rtl::UniqueFd master_;
  rtl::UniqueFd slave_;
  std::string deviceName_;
};

}  // namespace serial
