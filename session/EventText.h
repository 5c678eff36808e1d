#pragma once
// How a session names a modem event on its console: "DTMF 5", "busy", "$2033" for a code outside the engine's
// set.
#include <cstdint>
#include <string>

#include "modem/engine/ModemEvent.h"

namespace session {

std::string EventText(int32_t Event, const modem::TEventData& Data);

}  // namespace session
