#pragma once
// The bytes of what the modem says, shaped by its V and Q settings and by S3 and S4.
#include "tools/modemsim/ModemState.h"

#include <string>
#include <string_view>

namespace modemsim {

// A final or unsolicited result ("OK", "BUSY", "RING"): CR LF text CR LF in words; the Hayes number
// and CR with ATV0, for the results that have one; nothing with ATQ1.
std::string FormatResult(std::string_view text, const ModemState& state);

// An information line (a query's answer, caller ID): always in words.
std::string FormatInfo(std::string_view text, const ModemState& state);

}  // namespace modemsim
