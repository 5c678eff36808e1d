#pragma once
// Ctrl-C, SIGTERM and SIGHUP as a request to stop: the first one raises a flag and wakes the voice
// modem's wait (TVoiceModem::Wake), whose wake handler then looks at the flag (the current activity
// stops, the line is hung up, the program exits with 128 + the signal's number); a second one ends the
// program at once, as usual.
//
// The flag is written by the signal handler and read on the main thread.

namespace modem {
class TVoiceModem;
}

namespace vmodem {

void CatchInterrupts();
// The voice modem whose waits an interrupt wakes; nullptr for none (before it goes).
void WakeOnInterrupt(modem::TVoiceModem* Modem);
bool Interrupted();
// 130 after SIGINT, 143 after SIGTERM, 129 after SIGHUP; 0 when none came.
int InterruptExitCode();

}  // namespace vmodem
