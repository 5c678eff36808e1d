#pragma once
// The attendant service: the main thread owns the configuration, the signals (a signalfd), the lines'
// threads, the web page and the talk with systemd (READY once every line is ready or waiting for its
// device, WATCHDOG while it runs, STOPPING at the end).
#include "tools/attendant/Config.h"

namespace attendant {

// Runs until SIGTERM or SIGINT; returns the exit status (0). Config.Path is read again on SIGHUP.
int RunAttendant(TAttendantConfig Config);

}  // namespace attendant
