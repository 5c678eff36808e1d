#include "tools/vmodem/Interrupt.h"

#include <csignal>

namespace vmodem {
namespace {

volatile std::sig_atomic_t interruptSignal = 0;

void OnSignal(int Signal) {
  interruptSignal = Signal;
  // A second signal of either kind takes its default course and ends the program at once.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(SIGINT, &fallback, nullptr);
  sigaction(SIGTERM, &fallback, nullptr);
}

}  // namespace

void CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A reader of stdout that goes away must not kill the program in the middle of a call.
  std::signal(SIGPIPE, SIG_IGN);
}

bool Interrupted() { return interruptSignal != 0; }

int InterruptExitCode() { return interruptSignal == 0 ? 0 : 128 + interruptSignal; }

}  // namespace vmodem
