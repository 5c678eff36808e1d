#pragma once
/// \file
/// Modem events: conditions that arise in the middle of a modem operation (a DTMF digit, a busy tone,
/// a time limit, a port error), queued by the drivers and dispatched by the voice modem. The codes are
/// in modem/engine/Codes.h.
#include <array>
#include <cstdint>

#include "modem/engine/Codes.h"
#include "platform/classes/Persistent.h"

namespace modem {

/// Eight bytes of event data; the first is a character, the others are zero for the engine's events.
using TEventData = std::array<char, 8>;

/// One queued event: its code and its data.
class TModemEvent : public classes::TObject {
 public:
  /// An event of code AEvent without data.
  explicit TModemEvent(int32_t AEvent) : Event(AEvent) {}
  /// An event of code AEvent with the character C as its data (a DTMF digit).
  TModemEvent(int32_t AEvent, char C) : Event(AEvent) { Data[0] = C; }

  int32_t Event;      ///< the code (ev..., modem/engine/Codes.h)
  TEventData Data{};  ///< the data, zero unless the code carries some
};

}  // namespace modem
