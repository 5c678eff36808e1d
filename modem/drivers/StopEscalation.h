#pragma once
// What a driver does when the modem goes on after a stop request (a lost DLE byte, a confused modem):
// a stream that never ends and a play end that is never acknowledged would otherwise hold the
// operation for ever. The escalation goes step by step, each given a second to take effect:
//   1. the command set's interrupt and stop sequences (those a modem in command mode ignores);
//   2. the hang-up command;
//   3. the line is dropped: the port is closed, which drops DTR on a serial line.
// The operation fails in every case (LastError leNotStopped), with a level-4 report at each step.
#include <cstdint>
#include <string_view>

namespace modem {

class TModemDriver;
class TVoiceModem;

// How long a modem may go on after a stop request before the escalation begins.
inline constexpr uint32_t kStopGraceMs = 1500;

// Runs the escalation for Activity ("recording", "playing") and returns -1.
int32_t EscalateStop(TVoiceModem& Modem, TModemDriver& Driver, std::string_view Activity);

}  // namespace modem
