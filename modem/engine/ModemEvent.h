#pragma once
// Modem events: conditions that arise in the middle of a modem operation (a DTMF digit, a busy tone,
// a time limit, a port error), queued by the drivers and dispatched by the voice modem. Event codes
// share the number range of the answer codes but are a separate space.
#include <array>
#include <cstdint>

#include "platform/classes/Persistent.h"

namespace modem {

// Eight bytes of event data; the first is a character, the others are zero for the engine's events.
using TEventData = std::array<char, 8>;

class TModemEvent : public classes::TObject {
 public:
  explicit TModemEvent(int32_t AEvent) : Event(AEvent) {}
  TModemEvent(int32_t AEvent, char C) : Event(AEvent) { Data[0] = C; }

  int32_t Event;
  TEventData Data{};
};

// Codes that the engine itself gives a meaning to (the default handling by state) or produces.
inline constexpr int32_t evBusy = 0x2001;
inline constexpr int32_t evDialTone = 0x2003;
inline constexpr int32_t evDataCalling = 0x2004;
inline constexpr int32_t evFaxCalling = 0x2006;
inline constexpr int32_t evSilence = 0x200E;
inline constexpr int32_t evRing = 0x200F;
inline constexpr int32_t evDTMF = 0x2011;  // Data[0] holds the digit
inline constexpr int32_t evQuiet = 0x2012;
inline constexpr int32_t evTimeLimit = 0x2021;
inline constexpr int32_t evPortError = 0x4005;
inline constexpr int32_t evStopRequest = 0x4009;

}  // namespace modem
