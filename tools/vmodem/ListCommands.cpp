/*
 * Changes and prints the block and allow lists kept in the call log. Each command opens the log at
 * the default path, does one operation and lets it go again, so the commands share no open log.
 * RunBlock and RunAllow differ only in the list kind they give to AddEntry. An rtl::Exception from
 * the log becomes a reported failure and a false result.
 */
#include "tools/vmodem/ListCommands.h"

#include "calls/CallLog.h"
#include "platform/registry/DatabasePath.h"
#include "platform/rtl/EscapedText.h"
#include "platform/rtl/Exceptions.h"
#include "tools/vmodem/JsonText.h"
#include "tools/vmodem/Session.h"

namespace vmodem {
namespace {

bool AddEntry(TSession& Session, const TCommandCall& Call, calls::TListKind Kind) {
  // Null when the option was not given, which is why it is tested before it is dereferenced below.
  const std::string* note = Call.Option("--note");
  try {
    calls::TCallLog(registry::DefaultCallLogPath()).AddListEntry(Kind, Call.Arg(0), note ? *note : "");
    return true;
  } catch (const rtl::Exception& e) {
    Session.ReportFailure(Call.Name(), "the call log: " + e.Message());
    return false;
  }
}

}  // namespace

bool RunBlock(TSession& Session, const TCommandCall& Call) {
  return AddEntry(Session, Call, calls::TListKind::Block);
}

bool RunAllow(TSession& Session, const TCommandCall& Call) {
  return AddEntry(Session, Call, calls::TListKind::Allow);
}

bool RunUnlist(TSession& Session, const TCommandCall& Call) {
  try {
    // A pattern that is on neither list raises no exception but still fails the command, so a
    // script can tell that nothing was removed.
    if (calls::TCallLog(registry::DefaultCallLogPath()).RemoveListEntry(Call.Arg(0))) return true;
    Session.ReportFailure(Call.Name(), rtl::EscapedText(Call.Arg(0)) + " is on neither list");
    return false;
  } catch (const rtl::Exception& e) {
    Session.ReportFailure(Call.Name(), "the call log: " + e.Message());
    return false;
  }
}

bool RunLists(TSession& Session, const TCommandCall& Call) {
  const bool json = Call.Option("--json") != nullptr;
  try {
    // All entries are read before the first output, so a log that fails to open or read does not
    // leave a half-written JSON array behind.
    const std::vector<calls::TListEntry> entries =
        calls::TCallLog(registry::DefaultCallLogPath()).ListEntries();
    if (json) Session.Console().Out("[");
    // The index decides on the comma: of three entries, 0 and 1 get one and 2 does not. With no
    // entries, JSON output is still a valid empty array, while the text form prints nothing.
    for (size_t i = 0; i < entries.size(); ++i) {
      const calls::TListEntry& e = entries[i];
      if (json)
        Session.Console().Out("{\"list\": " + JsonString(calls::ListName(e.Kind)) +
                              ", \"pattern\": " + JsonString(e.Pattern) +
                              ", \"note\": " + JsonString(e.Note) + ", \"added\": " + JsonString(e.Added) +
                              "}" + (i + 1 < entries.size() ? "," : ""));
      else
        Session.Console().Out(std::string(calls::ListName(e.Kind)) + "\t" + rtl::EscapedText(e.Pattern) +
                              "\t" + rtl::EscapedText(e.Note) + "\t" + e.Added);
    }
    if (json) Session.Console().Out("]");
    return true;
  } catch (const rtl::Exception& e) {
    Session.ReportFailure(Call.Name(), "the call log: " + e.Message());
    return false;
  }
}

}  // namespace vmodem
