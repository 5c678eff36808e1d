#pragma once
// An eventfd that one thread sets to wake another out of a wait (poll) and that stays set until it is
// cleared. The attendant's main thread wakes a line that waits for its device this way.
#include <cstdint>
#include <string>

#include "platform/rtl/UniqueFd.h"

namespace attendant {

class TWakeup {
 public:
  TWakeup();

  void Set();
  void Clear();
  int Fd() const { return fd_.Get(); }

 private:
  rtl::UniqueFd fd_;
};

// Waits until Path exists, Wake is set or TimeOutMs passed, without polling: inotify on the folder of
// Path (a node or link made there, or moved in), and when that folder is missing a slow timer. True
// when Path exists.
bool AwaitPath(const std::string& Path, const TWakeup& Wake, int TimeOutMs);
// Waits until Wake is set or TimeOutMs passed; true when woken.
bool AwaitWakeup(const TWakeup& Wake, int TimeOutMs);

}  // namespace attendant
