/*
 * Opens a pseudo-terminal pair and owns both descriptors until they are closed by hand or by the
 * destructor.
 */
#include "tests/support/Pty.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace testsupport {

TPty::TPty(TOptions Options) {
  char name[256] = {};
  termios raw{};
  cfmakeraw(&raw);
  if (::openpty(&master_, &slave_, name, Options.Raw ? &raw : nullptr, nullptr) != 0)
    throw std::system_error(errno, std::system_category(), "openpty");
  deviceName_ = name;
  if (Options.NonBlocking && ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK) != 0) {
    // Saved first, because close may overwrite errno. Both ends are closed by hand, as no
    // destructor runs for a constructor that throws.
    const int error = errno;
    CloseMaster();
    CloseSlave();
    throw std::system_error(error, std::system_category(), "fcntl O_NONBLOCK on the pseudo-terminal");
  }
}

TPty::~TPty() {
  CloseMaster();
  CloseSlave();
}

void TPty::CloseMaster() {
  if (master_ >= 0) ::close(master_);
  // The -1 makes a repeated close harmless.
  master_ = -1;
}

void TPty::CloseSlave() {
  if (slave_ >= 0) ::close(slave_);
  slave_ = -1;
}

}  // namespace testsupport
