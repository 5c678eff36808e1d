#pragma once
// What a vmodem command is: its name, the words it takes, what it needs and the function that runs it.
#include <span>
#include <string_view>

namespace vmodem {

class TSession;
struct TCommandCall;

enum class TArgKind {
  Text,         // any word
  Count,        // a whole number from 0 to 2147483647
  Positive,     // a whole number from 1 to 2147483647
  Digits,       // DTMF digits: 0-9 * # A-D
  Device,       // a device number or a name of the driver's device map
  Compression,  // a compression number or a name of the driver's compression map
  VoiceFormat,  // a name of the voice-format table: gsm, linear8u, ...
  FileKind,     // wav, rmd or raw
  Date,         // an ISO 8601 date that exists, optionally with a time: YYYY-MM-DD[THH:MM[:SS]]
  Pattern,      // a block or allow list entry: a number, a number prefix (+1900*) or a name pattern
};

struct TArgSpec {
  std::string_view Name;  // as the usage shows it
  TArgKind Kind = TArgKind::Text;
  // An optional argument is taken unless the next word is a command name.
  bool Optional = false;
};

// An option of the command itself, following it on the command line.
struct TOptionSpec {
  std::string_view Name;   // "--greeting"
  std::string_view Value;  // "FILE", as the usage shows it; empty for a flag, which takes no value
  TArgKind Kind = TArgKind::Text;
  bool Required = false;
};

// What a command needs before it runs. A driver is there when the profile or --driver names one;
// the port is opened once, before the first command that needs it.
enum class TNeeds { Nothing, Driver, Port };

// Runs the command; false when it failed, after it has said why on stderr.
using TCommandRunner = bool (*)(TSession& Session, const TCommandCall& Call);

struct TCommandInfo {
  std::string_view Name;
  std::span<const TArgSpec> Args;
  std::span<const TOptionSpec> Options;
  TNeeds Needs = TNeeds::Port;
  TCommandRunner Run = nullptr;
  std::string_view Summary;  // one line of the usage text
};

}  // namespace vmodem
