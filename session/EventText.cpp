/*
 * Gives an event as its name, with the first data character added for DTMF, or as at least four
 * hex digits when nameless.
 */
#include "session/EventText.h"

#include "platform/rtl/Format.h"

namespace session {

std::string EventText(int32_t Event, const modem::TEventData& Data) {
  const std::string_view name = modem::EventName(Event);
  if (name.empty()) return rtl::Format("$%0.4x", Event);
  if (Event == modem::evDTMF) return std::string(name) + " " + std::string(1, Data[0]);
  return std::string(name);
}

}  // namespace session
