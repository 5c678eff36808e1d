/*
 * Copies the checked command line into the call library's machine settings and runs that machine
 * on the session's modem through a host adapter, passing its result on.
 */
#include "tools/vmodem/AnsweringMachineCommand.h"

#include "calls/AnsweringMachine.h"
#include "platform/registry/DatabasePath.h"
#include "session/SessionCallHost.h"
#include "tools/vmodem/Session.h"

namespace vmodem {
namespace {

constexpr int32_t kDefaultRings = 2;

}  // namespace

bool RunAnsweringMachine(TSession& Session, const TCommandCall& Call) {
  calls::TMachineSettings settings;
  // The dereference needs both options declared as required in the command table, since Option
  // gives null for one not given.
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

}  // namespace vmodem
