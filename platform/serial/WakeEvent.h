#pragma once
// A wake-up descriptor for the serial layer's waits: pass Fd() to SerialDevice::WaitReadable and the
// others, and Set() ends those waits with SerialStatus::Woken. The event stays set until Reset(), so
// a wait that starts after Set() returns at once too.
//
// Threads: Set, Reset, IsSet and Wait may be called from any thread at the same time.
#include <initializer_list>
#include <string>

#include "platform/rtl/UniqueFd.h"

namespace serial {

class WakeEvent {
 public:
  // Creates the descriptor (an eventfd). When the system refuses, Valid() is false and Error() says
  // why; Set and Reset then do nothing and Wait only sleeps.
  WakeEvent();
  WakeEvent(const WakeEvent&) = delete;
  WakeEvent& operator=(const WakeEvent&) = delete;

  bool Valid() const { return fd_.IsOpen(); }
  const std::string& Error() const { return error_; }
  int Fd() const { return fd_.Get(); }

  void Set();
  void Reset();
  bool IsSet() const;
  // Waits until the event is set or timeoutMs has passed (< 0: no limit); true when set.
  bool Wait(int timeoutMs) const;

 private:
  rtl::UniqueFd fd_;
  std::string error_;
};

// Waits until one of events is set or timeoutMs has passed (< 0: no limit), and leaves them as they
// are: the index of the first set event in the list, or -1 when the time ran out. A signal does not end
// the wait early; an event that is not Valid() never counts as set.
int WaitAny(std::initializer_list<const WakeEvent*> events, int timeoutMs);

}  // namespace serial
