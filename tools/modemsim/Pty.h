#pragma once
// The simulated modem's serial line: a pseudo-terminal whose slave side the host opens as its port.
#include "tools/modemsim/UniqueFd.h"

#include <cstddef>
#include <string>

namespace modemsim {

class Pty {
 public:
  // Opens the pair in raw mode; throws std::system_error when the system refuses.
  Pty();

  const std::string& SlavePath() const { return slavePath_; }
  int MasterFd() const { return master_.Get(); }
  bool IsOpen() const { return master_.IsOpen(); }
  // Bytes sent to the host that it has not read yet.
  size_t UnreadByHost() const;

  // Hangs the line up: the host's reads and polls on the slave report the hang-up from now on.
  void Close();

 private:
  UniqueFd master_;
  // Held open by the simulator itself, so that the master never reads EIO while hosts come and go.
  UniqueFd slave_;
  std::string slavePath_;
};

}  // namespace modemsim
