#pragma once
// Ctrl-C and SIGTERM as a request to stop: the first one only raises a flag, which vmodem looks at
// while the modem works (the current activity stops, the modem is left in order); a second one ends
// the program at once, as usual.
//
// The flag is written by the signal handler and read on the main thread.

namespace vmodem {

void CatchInterrupts();
bool Interrupted();

}  // namespace vmodem
