#pragma once
// How a dial ends: the scripted outcome or, without one, what a modem without a called party would
// answer, told only as finely as the X level lets the modem tell it.
#include "tools/modemsim/Dialect.h"
#include "tools/modemsim/ModemState.h"

#include <string>
#include <string_view>

namespace modemsim {

// The scripted outcome that makes the modem answer nothing at all.
constexpr std::string_view kSilentDial = "NONE";

// scripted: empty for the default (the voice connection answer in voice mode, NO CARRIER otherwise).
std::string DialAnswer(std::string_view scripted, const Dialect& dialect, const ModemState& state);

// The answers after which the modem is back on hook.
bool EndsOnHook(std::string_view answer);

}  // namespace modemsim
