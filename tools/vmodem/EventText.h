#pragma once
// How vmodem names a modem event on stdout: "DTMF 5", "busy", "$2013" for a code it has no name for.
#include <cstdint>
#include <string>

#include "modem/engine/ModemEvent.h"

namespace vmodem {

// Codes the drivers give that the engine has no constant for.
inline constexpr int32_t evLoopBreak = 0x2009;   // DLE l: the loop current broke, the far end hung up
inline constexpr int32_t evNoAnswer = 0x200B;    // the dial answer NO ANSWER
inline constexpr int32_t evNoDialTone = 0x200D;  // the dial answer NO DIALTONE
inline constexpr int32_t evRingback = 0x2010;    // DLE r

std::string EventText(int32_t Event, const modem::TEventData& Data);

}  // namespace vmodem
