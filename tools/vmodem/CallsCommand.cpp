/*
 * Prints the call log's rows to the console, as tab-separated text or as a JSON array with one
 * call on each line. All wanted calls are read into memory before the first line goes out, so a
 * log that fails while being opened or read leaves no half-written array. Such a failure is
 * reported under the command's name.
 */
#include "tools/vmodem/CallsCommand.h"

#include <string>

#include "calls/CallLog.h"
#include "calls/LogTime.h"
#include "platform/registry/DatabasePath.h"
#include "platform/rtl/EscapedText.h"
#include "platform/rtl/Exceptions.h"
#include "session/ProgressBar.h"
#include "tools/vmodem/JsonText.h"
#include "tools/vmodem/Session.h"

namespace vmodem {
namespace {

using calls::TCallRecord;

// The text fields rely on JsonString for their quotes and escapes, while numbers and booleans
// stand bare; keep the two apart when adding a field.
std::string JsonLine(const TCallRecord& Call) {
  return "{\"id\": " + std::to_string(Call.Id) + ", \"started\": " + JsonString(Call.Started) +
         ", \"number\": " + JsonString(Call.Number) + ", \"name\": " + JsonString(Call.Name) +
         ", \"rings\": " + std::to_string(Call.Rings) +
         ", \"answered\": " + (Call.Answered ? "true" : "false") +
         ", \"digits\": " + JsonString(Call.Digits) + ", \"message_file\": " + JsonString(Call.MessageFile) +
         ", \"message_ms\": " + std::to_string(Call.MessageMs) +
         ", \"duration_ms\": " + std::to_string(Call.DurationMs) +
         ", \"class\": " + JsonString(calls::ClassName(Call.Class)) +
         ", \"matched\": " + JsonString(Call.Matched) +
         ", \"action\": " + JsonString(calls::ActionName(Call.Action)) +
         ", \"line\": " + JsonString(Call.Line) + ", \"complete\": " + (Call.Complete ? "true" : "false") +
         "}";
}

// Date and time, number, name, duration, message file, class, matched entry, action, line; what came
// from the line is escaped.
std::string TextLine(const TCallRecord& Call) {
  // Tabs separate the columns and only their order tells them apart, so a field put in between
  // shifts the later ones for whatever splits the line.
  return Call.Started + "\t" + rtl::EscapedText(Call.Number) + "\t" + rtl::EscapedText(Call.Name) + "\t" +
         session::PlayingTime(Call.DurationMs) + "\t" + rtl::EscapedText(Call.MessageFile) + "\t" +
         std::string(calls::ClassName(Call.Class)) + "\t" + rtl::EscapedText(Call.Matched) + "\t" +
         std::string(calls::ActionName(Call.Action)) + "\t" + rtl::EscapedText(Call.Line);
}

}  // namespace

bool RunCalls(TSession& Session, const TCommandCall& Call) {
  const std::string* since = Call.Option("--since");
  const bool json = Call.Option("--json") != nullptr;
  try {
    const calls::TCallLog log(registry::DefaultCallLogPath());
    // --since must have passed the parser's Date check: value() throws on an unreadable date, and
    // the handler below catches only rtl::Exception.
    const std::vector<TCallRecord> calls = log.Calls(since ? calls::LogTimeFromIso(*since).value() : "");
    if (json) Session.Console().Out("[");
    for (size_t i = 0; i < calls.size(); ++i) {
      // With two calls the first element gets a comma and the second none, as JSON allows no
      // trailing comma.
      if (json)
        Session.Console().Out(JsonLine(calls[i]) + (i + 1 < calls.size() ? "," : ""));
      else
        Session.Console().Out(TextLine(calls[i]));
    }
    if (json) Session.Console().Out("]");
    return true;
  } catch (const rtl::Exception& e) {
    Session.ReportFailure(Call.Name(), "the call log: " + e.Message());
    return false;
  }
}

}  // namespace vmodem
