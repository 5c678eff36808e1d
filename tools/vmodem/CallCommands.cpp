/*
 * Runs the answering machine from command-line settings, and reads or edits the call log with its
 * block and allow lists. The log commands pass their work as a lambda to one helper, which opens
 * the log, runs the work and turns a raised rtl::Exception into a reported failure. Rows read from
 * the log go to the console as tab-separated text or as a JSON array. Option values are used
 * without a second check, so the commands count on the parser having refused bad ones.
 */
#include "tools/vmodem/CommandRunners.h"

#include <cstddef>
#include <string>
#include <vector>

#include "calls/AnsweringMachine.h"
#include "calls/CallLog.h"
#include "calls/LogTime.h"
#include "calls/Utf8.h"
#include "platform/registry/DatabasePath.h"
#include "platform/rtl/EscapedText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "session/ProgressBar.h"
#include "session/SessionCallHost.h"
#include "tools/vmodem/Session.h"

namespace vmodem {
namespace {

using calls::TCallRecord;
using calls::TListEntry;

constexpr int32_t kDefaultRings = 2;

// A JSON string: always valid UTF-8, control characters escaped.
std::string JsonString(std::string_view Text) {
  std::string json = "\"";
  for (const char c : calls::ValidUtf8(Text)) {
    // Without the cast, a UTF-8 byte such as 0xC3 would be negative where char is signed and would
    // be escaped as a control character.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\')
      json += std::string("\\") + c;
    else if (byte < 0x20 || byte == 0x7F)
      json += rtl::Format("\\u%0.4x", static_cast<int32_t>(byte));
    else
      json += c;
  }
  return json + "\"";
}

// Numbers and booleans go in bare and every text passes through JsonString, which supplies its
// quotes; a new text field must do the same or a quote in it breaks the line.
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
  return Call.Started + "\t" + rtl::EscapedText(Call.Number) + "\t" + rtl::EscapedText(Call.Name) + "\t" +
         session::PlayingTime(Call.DurationMs) + "\t" + rtl::EscapedText(Call.MessageFile) + "\t" +
         std::string(calls::ClassName(Call.Class)) + "\t" + rtl::EscapedText(Call.Matched) + "\t" +
         std::string(calls::ActionName(Call.Action)) + "\t" + rtl::EscapedText(Call.Line);
}

std::string JsonLine(const TListEntry& Entry) {
  return "{\"list\": " + JsonString(calls::ListName(Entry.Kind)) +
         ", \"pattern\": " + JsonString(Entry.Pattern) + ", \"note\": " + JsonString(Entry.Note) +
         ", \"added\": " + JsonString(Entry.Added) + "}";
}

std::string TextLine(const TListEntry& Entry) {
  return std::string(calls::ListName(Entry.Kind)) + "\t" + rtl::EscapedText(Entry.Pattern) + "\t" +
         rtl::EscapedText(Entry.Note) + "\t" + Entry.Added;
}

// One line per row, or with --json one JSON array with an element on each line.
template <typename TRow>
void PrintRows(TConsole& Console, bool Json, const std::vector<TRow>& Rows) {
  // The brackets are printed even without rows, so --json then gives an empty array.
  if (Json) Console.Out("[");
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    // The row type picks the JsonLine and TextLine overloads, which must be declared above this
    // template to be found. Commas follow all rows but the last: with three rows, rows 0 and 1.
    if (Json)
      Console.Out(JsonLine(Rows[i]) + (i + 1 < Rows.size() ? "," : ""));
    else
      Console.Out(TextLine(Rows[i]));
  }
  if (Json) Console.Out("]");
}

// Work on the call log of $VELMORA_CALLLOG or the default place; a log that cannot be opened, read or
// written fails the command.
template <typename TWork>
bool WithCallLog(TSession& Session, const TCommandCall& Call, TWork Work) {
  try {
    calls::TCallLog log(registry::DefaultCallLogPath());
    // Runs inside the try, so a failed read or write is reported like a failed opening; the work's
    // own false passes through unchanged.
    return Work(log);
  } catch (const rtl::Exception& e) {
    Session.ReportFailure(Call.Name(), "the call log: " + e.Message());
    return false;
  }
}

bool AddEntry(TSession& Session, const TCommandCall& Call, calls::TListKind Kind) {
  const std::string* note = Call.Option("--note");
  // The lambda runs before WithCallLog returns, so its references to the locals stay valid.
  return WithCallLog(Session, Call, [&](calls::TCallLog& Log) {
    Log.AddListEntry(Kind, Call.Arg(0), note ? *note : "");
    return true;
  });
}

}  // namespace

bool RunAnsweringMachine(TSession& Session, const TCommandCall& Call) {
  calls::TMachineSettings settings;
  settings.Greeting = *Call.Option("--greeting");
  settings.Messages = *Call.Option("--messages");
  settings.Rings = Call.CountOption("--rings", kDefaultRings);
  settings.Calls = Call.CountOption("--calls", 0);
  if (const std::string* keep = Call.Option("--keep")) settings.Keep = *keep;
  if (const std::string* program = Call.Option("--on-message")) settings.OnMessage = *program;
  settings.CallLog = registry::DefaultCallLogPath();
  session::TSessionCallHost host(Session);
  return calls::TAnsweringMachine(host, std::move(settings)).Run();
}

bool RunCalls(TSession& Session, const TCommandCall& Call) {
  const std::string* since = Call.Option("--since");
  return WithCallLog(Session, Call, [&](calls::TCallLog& Log) {
    // On a bad date value() would throw an exception outside rtl::Exception, so --since must be
    // declared with the Date kind, whose check uses the same LogTimeFromIso.
    PrintRows(Session.Console(), Call.Option("--json") != nullptr,
              Log.Calls(since ? calls::LogTimeFromIso(*since).value() : ""));
    return true;
  });
}

bool RunBlock(TSession& Session, const TCommandCall& Call) {
  return AddEntry(Session, Call, calls::TListKind::Block);
}

bool RunAllow(TSession& Session, const TCommandCall& Call) {
  return AddEntry(Session, Call, calls::TListKind::Allow);
}

bool RunUnlist(TSession& Session, const TCommandCall& Call) {
  return WithCallLog(Session, Call, [&](calls::TCallLog& Log) {
    // A pattern on neither list is a failure of the command, kept apart from a log that cannot be
    // used.
    if (Log.RemoveListEntry(Call.Arg(0))) return true;
    Session.ReportFailure(Call.Name(), rtl::EscapedText(Call.Arg(0)) + " is on neither list");
    return false;
  });
}

bool RunLists(TSession& Session, const TCommandCall& Call) {
  return WithCallLog(Session, Call, [&](calls::TCallLog& Log) {
    PrintRows(Session.Console(), Call.Option("--json") != nullptr, Log.ListEntries());
    return true;
  });
}

}  // namespace vmodem
