#pragma once
// Ctrl-C and SIGTERM as a request to stop: the first one only raises a flag, which vmodem looks at
// while the modem works (the current activity stops, the line is hung up, the program exits with
// 128 + the signal's number); a second one ends the program at once, as usual.
//
// The flag is written by the signal handler and read on the main thread.

namespace vmodem {

void CatchInterrupts();
bool Interrupted();
// 130 after SIGINT, 143 after SIGTERM; 0 when none came.
int InterruptExitCode();

}  // namespace vmodem
