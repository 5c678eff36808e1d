/*
 * Turns SIGINT and SIGTERM into a byte in a pipe that the poll loop watches. The handler reaches
 * the pipe through the global writeEnd, which is why only one instance can exist at a time.
 */
#include "tools/modemsim/SignalPipe.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace modemsim {

namespace {

volatile sig_atomic_t writeEnd = -1;

void OnSignal(int) {
  // The interrupted code may be about to read errno, which write can change.
  const int saved = errno;
  const char byte = 1;
  // A full pipe already holds a stop request; nothing is lost when this write fails.
  if (writeEnd >= 0) {
    const ssize_t written = ::write(writeEnd, &byte, 1);
    static_cast<void>(written);
  }
  errno = saved;
}

void Install(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

SignalPipe::SignalPipe() {
  // Non-blocking, so that a full pipe cannot hang the handler.
  rtl::Pipe pipe = rtl::OpenPipe(O_NONBLOCK);
  if (!pipe.ReadEnd.IsOpen()) throw std::system_error(errno, std::generic_category(), "pipe");
  read_ = std::move(pipe.ReadEnd);
  write_ = std::move(pipe.WriteEnd);
  // Set before the handlers go in, so that an early signal is not lost.
  writeEnd = write_.Get();
  Install(OnSignal);
  ::signal(SIGPIPE, SIG_IGN);
}

SignalPipe::~SignalPipe() {
  // The handlers go first, while the descriptor is still open; the members close it after this
  // body.
  Install(SIG_DFL);
  writeEnd = -1;
}

}  // namespace modemsim
