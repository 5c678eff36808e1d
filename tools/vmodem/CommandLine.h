#pragma once
// The command line of vmodem: options first, then one or more commands with their arguments.
//   vmodem [OPTIONS] COMMAND [ARGS] [COMMAND [ARGS]]...
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tools/vmodem/CommandCall.h"

namespace vmodem {

struct TOptions {
  std::string Device;   // empty: the device of the profile's Port
  std::string Driver;   // empty: the driver the profile's ModemName names
  std::string LoadKey;  // empty: the profile's defaults
  std::vector<std::pair<std::string, std::string>> Settings;  // --set NAME=VALUE, in order
  std::string LogFile;
  std::string TraceFile;
  std::string VoiceFormat;  // --format: the voice data of a driver that selects none; empty: linear8u
  int Verbosity = 0;        // 1: debug levels 1 to 3 as well as 4; 2: level 5 too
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
