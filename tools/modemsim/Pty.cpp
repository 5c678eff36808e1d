/*
 * Opens a pseudo-terminal pair, makes its line raw and sets the master non-blocking. The
 * constructor's order matters: the slave can be opened only after grantpt and unlockpt have run on
 * the master. A step that fails throws with the errno it left, so a constructed Pty has both sides
 * open until Close.
 */
#include "tools/modemsim/Pty.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <cerrno>
#include <system_error>

namespace modemsim {

namespace {

[[noreturn]] void Fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace

Pty::Pty() {
  master_.Reset(::posix_openpt(O_RDWR | O_NOCTTY));
  if (!master_.IsOpen()) Fail("posix_openpt");
  if (::grantpt(master_.Get()) != 0) Fail("grantpt");
  if (::unlockpt(master_.Get()) != 0) Fail("unlockpt");
  const char* name = ::ptsname(master_.Get());
  if (name == nullptr) Fail("ptsname");
  // ptsname returns a buffer that a later call may overwrite, so the path is copied.
  slavePath_ = name;
  slave_.Reset(::open(slavePath_.c_str(), O_RDWR | O_NOCTTY));
  if (!slave_.IsOpen()) Fail("open slave");

  // The master's termios are the slave's: a modem passes every byte through, so the line is raw.
  termios settings{};
  if (::tcgetattr(master_.Get(), &settings) != 0) Fail("tcgetattr");
  ::cfmakeraw(&settings);
  if (::tcsetattr(master_.Get(), TCSANOW, &settings) != 0) Fail("tcsetattr");

  // Non-blocking mode lets the simulator's read and write loops end when nothing more can move,
  // instead of stalling the poll loop.
  const int flags = ::fcntl(master_.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(master_.Get(), F_SETFL, flags | O_NONBLOCK) != 0) Fail("fcntl");
}

// FIONREAD on the slave counts what waits in the host's input queue. A closed line or a failed
// query counts as 0, which a caller can't tell from a queue read empty.
size_t Pty::UnreadByHost() const {
  int count = 0;
  if (!slave_.IsOpen() || ::ioctl(slave_.Get(), FIONREAD, &count) != 0) return 0;
  return static_cast<size_t>(count);
}

void Pty::Close() {
  slave_.Reset();
  master_.Reset();
}

}  // namespace modemsim
