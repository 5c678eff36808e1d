#pragma once
// What the modem says: the bytes of its results, shaped by its V and Q settings and by S3 and S4, and
// how a dial ends: the scripted outcome or, without one, what a modem without a called party would
// answer, told only as finely as the X level lets the modem tell it.
#include "tools/modemsim/Dialect.h"
#include "tools/modemsim/ModemState.h"

#include <string>
#include <string_view>

namespace modemsim {

// A final or unsolicited result ("OK", "BUSY", "RING"): CR LF text CR LF in words; the Hayes number
// and CR with ATV0, for the results that have one; nothing with ATQ1.
std::string FormatResult(std::string_view text, const ModemState& state);

// An information line (a query's answer, caller ID): always in words.
std::string FormatInfo(std::string_view text, const ModemState& state);

// The scripted outcome that makes the modem answer nothing at all.
constexpr std::string_view kSilentDial = "NONE";

// scripted: empty for the default (the voice connection answer in voice mode, NO CARRIER otherwise).
std::string DialAnswer(std::string_view scripted, const Dialect& dialect, const ModemState& state);

// The answers after which the modem is back on hook.
bool EndsOnHook(std::string_view answer);

}  // namespace modemsim
