#pragma once
// TSession: one run of vmodem, the modem session (session/ModemSession.h) that runs the commands of
// the command line in order. It opens the port before the first command that needs it; a failed
// command, a port error (the line went away) and Ctrl-C end the run.
#include <span>
#include <string_view>

#include "session/Console.h"
#include "session/ModemSession.h"
#include "tools/vmodem/CommandLine.h"

namespace vmodem {

// The session's words, as the commands use them.
using session::TConsole;
using session::TExpect;

class TSession : public session::TModemSession {
 public:
  TSession(const TOptions& Options, TConsole& Console) : TModemSession(Options, Console) {}

  // Checks the words that only the driver can judge (device and compression names) before anything
  // runs; throws EUsageError. Without a driver the commands themselves report that.
  void CheckCalls(std::span<const TCommandCall> Calls);
  // Runs the commands in order; false at the first that fails.
  bool Run(std::span<const TCommandCall> Calls);

 private:
  bool NeedsPort(const TCommandCall& Call);
  bool RunCall(const TCommandCall& Call);
};

}  // namespace vmodem
