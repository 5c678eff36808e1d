#include "tools/vmodem/EventText.h"

#include <string_view>

#include "platform/rtl/Format.h"

namespace vmodem {
namespace {

struct TEventName {
  int32_t Event;
  std::string_view Name;
};

// The codes the drivers give the conditions the modem reports (tones from the line, dial results) and
// the engine's own.
constexpr TEventName kNames[] = {
    {modem::evBusy, "busy"},
    {modem::evDialTone, "dial tone"},
    {modem::evDataCalling, "data calling tone"},
    {modem::evFaxCalling, "fax calling tone"},
    {evLoopBreak, "loop current break"},
    {evNoAnswer, "no answer"},
    {evNoDialTone, "no dial tone"},
    {modem::evSilence, "silence"},
    {modem::evRing, "ring"},
    {evRingback, "ringback"},
    {modem::evQuiet, "quiet"},
    {modem::evTimeLimit, "time limit"},
    {modem::evPortError, "port error"},
    {modem::evStopRequest, "stop request"},
};

}  // namespace

std::string EventText(int32_t Event, const modem::TEventData& Data) {
  if (Event == modem::evDTMF) return "DTMF " + std::string(1, Data[0]);
  for (const TEventName& name : kNames)
    if (name.Event == Event) return std::string(name.Name);
  return rtl::Format("$%0.4x", Event);
}

}  // namespace vmodem
