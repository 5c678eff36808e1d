/*
 * Puts operation results and last-error numbers into words for messages. ResultText sorts a code
 * by its range and a few special values before it asks the modem's answer map, while LastErrorText
 * searches a table of meanings. A code that neither knows still comes out as its number.
 */
#include "tools/vmodem/ResultText.h"

#include <string_view>

#include "modem/engine/Results.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/AnswerCodes.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

namespace vmodem {
namespace {

struct TErrorMeaning {
  int32_t LastError;
  std::string_view Meaning;
};

// LastErrorText shows a code without a row here as a bare number, so a new error constant needs a
// row to get its wording.
constexpr TErrorMeaning kMeanings[] = {
    {modem::leNone, "no failure recorded"},
    {modem::leNotImplemented, "the driver does not implement the operation"},
    {modem::leTimeOut, "time-out while reading from or writing to the modem"},
    {modem::leEventFailed, "an event could not be handled"},
    {modem::leQueueFull, "the event queue is full"},
    {modem::leQueueEmpty, "the event queue is empty"},
    {modem::leSlotBeingWritten, "the event slot is still being written"},
    {modem::leNoDriver, "no driver is registered under the profile's ModemName"},
    {modem::leNoModemName, "the profile's ModemName is empty: name a driver with --driver"},
    {modem::lePortRefused, "the port refused a read or a write"},
    {modem::leUnexpectedAnswer, "the modem gave an answer that is not expected"},
    {modem::leFormat, "a command's format arguments do not fit its format"},
    {modem::leIllegalCompression, "illegal voice compression method"},
    {modem::leUnknownDevice, "unknown output device"},
};

}  // namespace

std::string ResultText(int32_t Result) {
  // Small values are plain numbers and stay decimal, such as 0 or -1. From acUser upwards, and
  // from -0x1000 downwards, codes are shown in hex.
  if (Result > -0x1000 && Result < modem::acUser) return rtl::IntToStr(Result);
  const std::string hex = rtl::Format("$%0.4x", Result);
  if (Result == modem::mrStopped) return hex + " (stopped)";
  if (Result == modem::acUnknown) return hex + " (no expected answer)";
  // The position is counted from 1 for the reader: with acUser at 0x1000, the code 0x1002 becomes
  // "$1002 (answer 3 of the list)".
  if (Result >= modem::acUser && Result < modem::acUser + 0x1000)
    return hex + rtl::Format(" (answer %d of the list)", Result - modem::acUser + 1);
  // A code that AnswerMap does not name gives an empty text here and is then shown as hex alone.
  const std::string answer = modem::IntToIdentDef(Result, "", modem::AnswerMap);
  return answer.empty() ? hex : hex + " (" + answer + ")";
}

std::string LastErrorText(int32_t LastError) {
  for (const TErrorMeaning& meaning : kMeanings)
    if (meaning.LastError == LastError)
      return rtl::IntToStr(LastError) + " (" + std::string(meaning.Meaning) + ")";
  return rtl::IntToStr(LastError);
}

}  // namespace vmodem
