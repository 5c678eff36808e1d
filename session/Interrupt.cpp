#include "session/Interrupt.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <memory>

#include "modem/engine/VoiceModem.h"
#include "platform/rtl/Ticks.h"

namespace session {
namespace {

// How long an activity may take to end after an interrupt before its waits are given up.
constexpr uint32_t kStopGraceMs = 2000;

volatile std::sig_atomic_t interruptSignal = 0;
std::atomic<modem::TVoiceModem*> wakeTarget{nullptr};
static_assert(std::atomic<modem::TVoiceModem*>::is_always_lock_free, "read in a signal handler");

// Ctrl-C, SIGTERM, and SIGHUP (a closed terminal or a dropped SSH session: the call ends as after
// Ctrl-C) all go to Handler. sigaction may be called from a signal handler.
void SetInterruptHandler(void (*Handler)(int)) {
  struct sigaction action {};
  action.sa_handler = Handler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

void OnSignal(int Signal) {
  interruptSignal = Signal;
  // The modem's waits block until something happens: this is what happens.
  const int savedErrno = errno;
  if (modem::TVoiceModem* modem = wakeTarget.load()) modem->Wake();
  errno = savedErrno;
  // A second signal of either kind takes its default course and ends the program at once.
  SetInterruptHandler(SIG_DFL);
}

}  // namespace

void CatchInterrupts() {
  SetInterruptHandler(OnSignal);
  // A reader of stdout that goes away must not kill the program in the middle of a call.
  std::signal(SIGPIPE, SIG_IGN);
}

void WakeOnInterrupt(modem::TVoiceModem* Modem) { wakeTarget.store(Modem); }

bool Interrupted() { return interruptSignal != 0; }

int InterruptExitCode() { return interruptSignal == 0 ? 0 : 128 + interruptSignal; }

void TStopRequest::Answer() {
  if (!Requested() || ending_) return;
  if (!queued_) {
    // A stop request through the queue ends whatever runs at its next turn, as any event would.
    queued_ = true;
    queuedTick_ = rtl::GetTickCount();
    modem_.QueueEvent(std::make_unique<modem::TModemEvent>(modem::evStopRequest));
    // From now on the engine's waits give this a turn as often as the profile says, for the grace.
    modem_.OnYield = [this](classes::TObject*) { Answer(); };
  }
  // A plain command exchange has no stop of its own, and an activity that does not end soon is stuck
  // in one: its waits are given up.
  const int32_t state = modem_.State();
  if (state == modem::stIdle || state == modem::stInitializing ||
      rtl::TicksSince(queuedTick_) >= kStopGraceMs)
    modem_.WaitsCancelled = true;
}

}  // namespace session
