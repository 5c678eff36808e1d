/*
 * Sets up a pseudo-terminal pair in the constructor and reports how much the slave side has left
 * to read. The master has to be granted and unlocked before the slave can be opened by name, and
 * the raw settings are applied through the slave once it is open. A failing step throws with the
 * errno of the call just made, and the descriptors opened until then close with their members.
 */
#include "platform/serial/PseudoTerminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <cerrno>
#include <system_error>

namespace serial {
namespace {

[[noreturn]] void Fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace

PseudoTerminal::PseudoTerminal(Options options) : master_(::posix_openpt(O_RDWR | O_NOCTTY)) {
  if (!master_.IsOpen()) Fail("posix_openpt");
  if (::grantpt(Master()) != 0) Fail("grantpt");
  if (::unlockpt(Master()) != 0) Fail("unlockpt");
  const char* name = ::ptsname(Master());
  if (name == nullptr) Fail("ptsname");
  // Copied at once, since ptsname returns static storage that a later call may overwrite.
  deviceName_ = name;
  slave_.Reset(::open(deviceName_.c_str(), O_RDWR | O_NOCTTY));
  if (!slave_.IsOpen()) Fail("open the pseudo-terminal's slave side");
  if (options.raw) {
    // Both sides share one set of terminal settings.
    termios settings{};
    if (::tcgetattr(Slave(), &settings) != 0) Fail("tcgetattr");
    ::cfmakeraw(&settings);
    if (::tcsetattr(Slave(), TCSANOW, &settings) != 0) Fail("tcsetattr");
  }
  if (options.nonBlocking) {
    // The flags are read first so that O_NONBLOCK is added to them instead of replacing them.
    const int flags = ::fcntl(Master(), F_GETFL);
    if (flags < 0 || ::fcntl(Master(), F_SETFL, flags | O_NONBLOCK) != 0)
      Fail("fcntl O_NONBLOCK on the pseudo-terminal");
  }
}

size_t PseudoTerminal::UnreadBySlave() const {
  int count = 0;
  if (!slave_.IsOpen() || ::ioctl(Slave(), FIONREAD, &count) != 0) return 0;
  return static_cast<size_t>(count);
}

}  // namespace serial
