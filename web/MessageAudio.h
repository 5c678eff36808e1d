#pragma once
// A call's message as a WAV for the page's player: served with its length and byte ranges, so seeking
// works. The file is the one the call log names, never one a request names.
#include <httplib.h>

#include "calls/CallLog.h"

namespace web {

// Fills Response with the message's WAV (an RMD message converted); false with the reason in Why when
// there is none to play.
bool SendMessageAudio(const calls::TCallRecord& Call, httplib::Response& Response, std::string& Why);

}  // namespace web
