#pragma once
// The command line of vmodem: options first, then one or more commands with their arguments.
//   vmodem [OPTIONS] COMMAND [ARGS] [COMMAND [ARGS]]...
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "session/SessionOptions.h"
#include "tools/vmodem/CommandCall.h"

namespace vmodem {

// The options of the modem session, and those of the program itself.
struct TOptions : session::TSessionOptions {
  bool Help = false;
  bool Version = false;
};

struct TInvocation {
  TOptions Options;
  std::vector<TCommandCall> Calls;
};

// Words are the arguments after the program name. Throws EUsageError naming the word it does not
// understand. With --help or --version the commands may be missing; otherwise at least one is needed.
TInvocation ParseCommandLine(std::span<const std::string> Words);

}  // namespace vmodem
