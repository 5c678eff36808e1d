// vmodem: a command-line application of the voice-modem library; see Usage.cpp for what it does.
#include <exception>
#include <string>
#include <vector>

#include "modem/drivers/ModemClasses.h"
#include "session/Console.h"
#include "session/Interrupt.h"
#include "session/UsageError.h"
#include "tools/vmodem/CommandLine.h"
#include "tools/vmodem/Session.h"
#include "tools/vmodem/Usage.h"

namespace {

constexpr int kSucceeded = 0;
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

int Main(const std::vector<std::string>& Words, session::TConsole& Console) {
  const vmodem::TInvocation invocation = vmodem::ParseCommandLine(Words);
  if (invocation.Options.Help) {
    Console.Out(vmodem::UsageText());
    return kSucceeded;
  }
  if (invocation.Options.Version) {
    Console.Out("vmodem " VELMORA_VERSION);
    return kSucceeded;
  }
  vmodem::TSession session(invocation.Options, Console);
  if (!session.SetUp()) return kFailed;
  session.CheckCalls(invocation.Calls);
  const bool succeeded = session.Run(invocation.Calls);
  if (session::Interrupted()) return session::InterruptExitCode();
  return succeeded ? kSucceeded : kFailed;
}

// What went to stdout is the result of a run: when some of it could not be written, the run failed.
int CheckedOutput(int Status, session::TConsole& Console) {
  if (Console.OutFailure().empty()) return Status;
  Console.Err("vmodem: cannot write to standard output: " + Console.OutFailure());
  return Status == kSucceeded ? kFailed : Status;
}

}  // namespace

int main(int argc, char* argv[]) {
  modem::RegisterModemClasses();
  session::CatchInterrupts();
  session::TConsole console;
  try {
    return CheckedOutput(Main(std::vector<std::string>(argv + 1, argv + argc), console), console);
  } catch (const session::EUsageError& e) {
    console.Err("vmodem: " + e.Message());
    console.Err(vmodem::UsageHint());
    return kUsageError;
  } catch (const std::exception& e) {
    // Nothing of the library raises in normal use; whatever does ends the run, never as a crash.
    console.Err(std::string("vmodem: unexpected failure: ") + e.what());
    return kFailed;
  }
}
