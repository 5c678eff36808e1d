#pragma once
// The tone lists of +VTS and #VTS: DTMF digits, "[f1,f2,d]" tone pairs and "{digit,d}" digits with a
// duration, separated by commas ("AT+VTS=[933,0,150]", "AT#VTS=1,2,#").
#include <optional>
#include <string_view>

namespace modemsim {

struct ToneTiming {
  int digitMs = 100;  // a plain digit
  int unitMs = 10;    // one unit of a duration written in the list
};

// How long the list takes to play, or nothing when it is not a valid list.
std::optional<int> ToneListDuration(std::string_view list, ToneTiming timing);

}  // namespace modemsim
