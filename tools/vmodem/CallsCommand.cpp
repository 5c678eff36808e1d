#include "tools/vmodem/CallsCommand.h"

#include <string>

#include "calls/CallLog.h"
#include "platform/registry/DatabasePath.h"
#include "platform/rtl/EscapedText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "tools/vmodem/ProgressBar.h"
#include "tools/vmodem/Session.h"

namespace vmodem {
using calls::TCallLog;
using calls::TCallRecord;

namespace {

std::string JsonString(const std::string& Text) {
  std::string json = "\"";
  for (const char c : Text) {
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

std::string JsonLine(const TCallRecord& Call) {
  return "{\"started\": " + JsonString(Call.Started) + ", \"number\": " + JsonString(Call.Number) +
         ", \"name\": " + JsonString(Call.Name) + ", \"rings\": " + std::to_string(Call.Rings) +
         ", \"answered\": " + (Call.Answered ? "true" : "false") +
         ", \"digits\": " + JsonString(Call.Digits) + ", \"message_file\": " + JsonString(Call.MessageFile) +
         ", \"message_ms\": " + std::to_string(Call.MessageMs) +
         ", \"duration_ms\": " + std::to_string(Call.DurationMs) + "}";
}

// Date and time, number, name, duration, message file; what came from the line is escaped.
std::string TextLine(const TCallRecord& Call) {
  return Call.Started + "\t" + rtl::EscapedText(Call.Number) + "\t" + rtl::EscapedText(Call.Name) + "\t" +
         PlayingTime(Call.DurationMs) + "\t" + rtl::EscapedText(Call.MessageFile);
}

}  // namespace

bool RunCalls(TSession& Session, const TCommandCall& Call) {
  const std::string* since = Call.Option("--since");
  const bool json = Call.Option("--json") != nullptr;
  try {
    const TCallLog log(registry::DefaultCallLogPath());
    const std::vector<TCallRecord> calls = log.Calls(since ? *since : "");
    if (json) Session.Console().Out("[");
    for (size_t i = 0; i < calls.size(); ++i) {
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
