#pragma once
// Ctrl-C, SIGTERM and SIGHUP as a request to stop: the first one raises a flag and wakes the voice
// modem's wait (TVoiceModem::Wake), whose wake handler then looks at the flag (the current activity
// stops, the line is hung up, the program exits with 128 + the signal's number); a second one ends the
// program at once, as usual.
//
// The flag is written by the signal handler and read on the main thread.
#include <cstdint>
#include <functional>

namespace modem {
class TVoiceModem;
}

namespace session {

void CatchInterrupts();
// The voice modem whose waits an interrupt wakes; nullptr for none (before it goes).
void WakeOnInterrupt(modem::TVoiceModem* Modem);
bool Interrupted();
// 130 after SIGINT, 143 after SIGTERM, 129 after SIGHUP; 0 when none came.
int InterruptExitCode();

// How a session's modem stops when asked, by an interrupt or by the host's stop check: a stop request
// through the event queue ends the running activity at its next turn; a plain command exchange, which
// has no stop of its own, and an activity that does not end within a grace have their waits given up.
class TStopRequest {
 public:
  explicit TStopRequest(modem::TVoiceModem& Modem) : modem_(Modem) {}

  bool Requested() const { return Interrupted() || (check_ && check_()); }
  // A host's own reason to stop, asked while the modem works.
  void SetCheck(std::function<bool()> Check) { check_ = std::move(Check); }
  // The modem's wake handler, and its yield handler once the stop is queued.
  void Answer();
  // Whether the stop request in the queue is this one's, the program's own, not an event to show.
  bool Queued() const { return queued_; }
  // The stop is being carried out (the modem recovered, the line hung up): nothing more is asked of it.
  void SetEnding() { ending_ = true; }

 private:
  modem::TVoiceModem& modem_;
  std::function<bool()> check_;
  bool queued_ = false;
  uint32_t queuedTick_ = 0;
  bool ending_ = false;
};

}  // namespace session
