#pragma once
// Opening an address in the user's web browser. This stands in for the browser automation of the
// original platform: starting the browser process is "new window, navigate, make visible" in one
// step, and not keeping it is "release"; the browser then runs on its own.
//
// Threads: LaunchBrowser may be called from any thread; the bookkeeping of started browsers is
// guarded by a lock of its own.
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace browser {

// A browser that could not be started. The text carries the system's description of the failure.
class EBrowserError : public rtl::Exception {
  using rtl::Exception::Exception;
};

// Starts command[0] (searched on PATH unless it contains a '/') with the other words of command and
// then address as its arguments; the address is always one argument of its own and no shell is
// involved. Returns once the browser has started, without waiting for it. Raises EBrowserError when
// command is empty or the program cannot be started, e.g.
// "Cannot start the browser 'firefoxx': No such file or directory".
void LaunchBrowser(const std::vector<std::string>& command, const std::string& address);

}  // namespace browser
