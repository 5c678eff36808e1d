#pragma once
// Opening an address in the user's web browser. This stands in for the browser automation of the
// original platform: starting the browser process is "new window, navigate, make visible" in one
// step, and not keeping it is "release"; the browser then runs on its own.
//
// Threads: LaunchBrowser may be called from any thread; the bookkeeping of started browsers is
// guarded by a lock of its own.
#include <functional>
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

// How a program with an event loop collects a browser as soon as it ends: for each browser started,
// the watch (called on the launching thread) gets a descriptor that turns readable when the browser
// ends, and a function to call once, when it is readable or when the watch has to stop first. That
// function closes the descriptor and collects the browser, or leaves one that still runs to the next
// launch. Browsers started while no watch is set are collected at the next launch. Set it at
// start-up; an empty watch unsets it.
using EndWatch = std::function<void(int fd, std::function<void()> ended)>;
void SetEndWatch(EndWatch watch);

// A watched browser that ended with a failure (an exit status other than 0, or a signal) within
// kQuickFailureSeconds of its start: most likely it never showed the page. Told from the watch, on
// the launching thread; program is the command's first word, status the exit status or 128 + signal.
inline constexpr int kQuickFailureSeconds = 5;
using FailureReport = std::function<void(const std::string& program, int status)>;
void SetFailureReport(FailureReport report);

}  // namespace browser
