/*
 * Checks and runs the calls of a command line against one modem session. CheckCalls looks up the
 * names that depend on the driver and throws before anything has run. Run then takes the calls in
 * order through opening, running and collecting events, and the first failure or stop ends the
 * loop.
 */
#include "tools/vmodem/Session.h"

#include <string>

#include "modem/drivers/ModemIdentity.h"
#include "session/UsageError.h"

namespace vmodem {

void TSession::CheckCalls(std::span<const TCommandCall> Calls) {
  for (const TCommandCall& call : Calls) {
    // Ends at the first argument the call was not given, so Arg(i) is read only for words that are
    // there.
    for (std::size_t i = 0; i < call.Info->Args.size() && call.HasArg(i); ++i) {
      const TArgSpec& arg = call.Info->Args[i];
      if (arg.Kind != TArgKind::Device && arg.Kind != TArgKind::Compression) continue;
      // The driver belongs to the session, not to one call, so without it no later call could be
      // checked either.
      if (!HasDriver()) return;
      const std::string& word = call.Arg(i);
      if (arg.Kind == TArgKind::Device && Modem().DeviceFromName(word) < 0)
        throw session::EUsageError(std::string(call.Name()) + ": the driver has no device '" + word +
                                   "' (see devices)");
      if (arg.Kind == TArgKind::Compression && Modem().CompressionFromName(word) < 0)
        throw session::EUsageError(std::string(call.Name()) + ": the driver has no compression method '" +
                                   word + "' (see compressions)");
    }
  }
}

bool TSession::Run(std::span<const TCommandCall> Calls) {
  for (const TCommandCall& call : Calls) {
    BeginCommand();
    // A failed Open skips RunCall and counts as the command's failure.
    const bool succeeded = (!NeedsPort(call) || Open(call.Name())) && RunCall(call);
    // Comes before both exits below, so events are also taken from a command that failed or was
    // stopped.
    TakePendingEvents();
    // A stop outranks the command's own result: even a command that succeeded ends the run with
    // false here.
    if (StopRequested()) {
      EndStopped(call.Name());
      return false;
    }
    if (!succeeded) return false;
  }
  return true;
}

bool TSession::NeedsPort(const TCommandCall& Call) {
  // A driver of the auto kind comes from asking the modem.
  return Call.Info->Needs == TNeeds::Port ||
         (Call.Info->Needs == TNeeds::Driver && modem::IsAutoModemName(Profile().ModemName));
}

bool TSession::RunCall(const TCommandCall& Call) {
  // What the opening read and reported is not the command's.
  ForgetCommandReports();
  return Call.Info->Run(*this, Call);
}

}  // namespace vmodem
