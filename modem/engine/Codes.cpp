#include "modem/engine/Codes.h"

#include <algorithm>

namespace modem {
namespace {

constexpr TCodeName kEvents[] = {
    {evDLEDollar, "DLE $"},
    {evBusy, "busy"},
    {evDLEw, "DLE w"},
    {evDialTone, "dial tone"},
    {evDataCalling, "data calling tone"},
    {evAnswerTone, "answer tone"},
    {evFaxCalling, "fax calling tone"},
    {evOnHook, "on hook"},
    {evOffHook, "off hook"},
    {evLoopBreak, "loop current break"},
    {evDLEL, "DLE L"},
    {evNoAnswer, "no answer"},
    {evNoDialTone, "no dial tone"},
    {evSilence, "silence"},
    {evRing, "ring"},
    {evRingback, "ringback"},
    {evDTMF, "DTMF"},
    {evQuiet, "quiet"},
    {evDLEJ, "DLE J"},
    {evDLEt, "DLE t"},
    {evDLEV, "DLE V"},
    {evTimeLimit, "time limit"},
    {evPortError, "port error"},
    {evStopRequest, "stop request"},
};

constexpr TCodeName kLastErrors[] = {
    {leNone, "no failure recorded"},
    {leNotImplemented, "the driver does not implement the operation"},
    {leTimeOut, "time-out while reading from or writing to the modem"},
    {leEventFailed, "an event could not be handled"},
    {leQueueFull, "the event queue is full"},
    {leQueueEmpty, "the event queue is empty"},
    {leSlotBeingWritten, "the event slot is still being written"},
    {leNoDriver, "no driver is registered under the profile's ModemName"},
    {leNoModemName, "the profile's ModemName is empty"},
    {lePortRefused, "the port refused a read or a write"},
    {leUnexpectedAnswer, "the modem gave an answer that is not expected"},
    {leFormat, "a command's format arguments do not fit its format"},
    {leIllegalCompression, "illegal voice compression method"},
    {leUnknownDevice, "unknown output device"},
    {leCancelled, "the application gave the wait up"},
    {leNotStopped, "the modem did not stop when asked"},
};

// Ascending codes: each is listed once, and a look-up can stop at the first larger one.
constexpr bool StrictlyAscending(std::span<const TCodeName> Table) {
  return std::adjacent_find(Table.begin(), Table.end(), [](const TCodeName& A, const TCodeName& B) {
           return A.Code >= B.Code;
         }) == Table.end();
}
static_assert(StrictlyAscending(kEvents));
static_assert(StrictlyAscending(kLastErrors));

std::string_view NameIn(std::span<const TCodeName> Table, int32_t Code) {
  const auto found = std::lower_bound(Table.begin(), Table.end(), Code,
                                      [](const TCodeName& Row, int32_t Wanted) { return Row.Code < Wanted; });
  return found != Table.end() && found->Code == Code ? found->Name : std::string_view();
}

}  // namespace

// The span refers to a table that lasts as long as the program, so callers may keep it.
std::span<const TCodeName> EventCodes() { return kEvents; }
std::span<const TCodeName> LastErrorCodes() { return kLastErrors; }

std::string_view EventName(int32_t Event) { return NameIn(kEvents, Event); }
std::string_view LastErrorName(int32_t LastError) { return NameIn(kLastErrors, LastError); }

}  // namespace modem
