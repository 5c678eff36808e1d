/*
 * Builds the help text from a fixed head, one entry for each command in the table, and a fixed
 * tail. UsageText gets the form of a command from Synopsis and sets the summary beside or below it
 * in one column. A command added to the table therefore appears without a change here, while the
 * options, environment variables and examples are literal text that has to be kept in step by
 * hand.
 */
#include "tools/vmodem/Usage.h"

#include <cstddef>

#include "tools/vmodem/CommandTable.h"

namespace vmodem {
namespace {

// Option descriptions start after 20 characters, and continuation lines are indented to match. The
// text ends with a newline, so the first command starts on a line of its own.
constexpr std::string_view kHead =
    "Usage: vmodem [OPTIONS] COMMAND [ARGS] [COMMAND [ARGS]]...\n"
    "Drives a voice modem on a serial port (or the modemsim simulator): runs the commands in order on\n"
    "one open port and stops at the first that fails. Events that the modem reports while a command\n"
    "runs are printed on stdout (\"event: DTMF 5\"); messages and progress bars go to stderr.\n"
    "\n"
    "Options:\n"
    "  --device PATH     the serial device (default: /dev/ttyS<Port - 1> of the profile's Port)\n"
    "  --driver NAME     the modem driver: \"US Robotics\", \"V.253\", \"IS-101\", \"None\" or \"auto\"\n"
    "                    (see drivers); default: the profile's ModemName, else auto\n"
    "  --load KEY        load the profile from HKEY_CURRENT_USER\\KEY in the registry first\n"
    "  --set NAME=VALUE  change a profile setting (see profile); repeatable, applied after --load\n"
    "  --log FILE        write the debug log to FILE (turns ModemLogging on)\n"
    "  --trace FILE      write the byte trace to FILE (turns ModemLogging on)\n"
    "  --format NAME     the voice data of a modem whose driver selects no format (IS-101): linear8u\n"
    "                    (default), linear8s, linear16, ulaw, alaw or ima4\n"
    "  -v, -vv           show debug messages of levels 1 to 4 (-v) and 5 (-vv) on stderr; without\n"
    "                    them a failure is one line that ends with the library's last error\n"
    "  --help            show this text\n"
    "  --version         show the version of vmodem\n"
    "\n"
    "Commands:\n";

// The leading newline makes a blank line after the last command, whose entry has already ended its
// own line. The last example has no newline, and UsageText adds none.
constexpr std::string_view kTail =
    "\n"
    "An optional argument is taken unless the next word is a command. The registry is the file in\n"
    "$VELMORA_REGISTRY, else $XDG_CONFIG_HOME/velmora/registry.db.\n"
    "The call log is the file in $VELMORA_CALLLOG, else $XDG_DATA_HOME/velmora/calls.db.\n"
    "Lock files go into $VELMORA_LOCKDIR, else /var/lock.\n"
    "Options and command options take their value as the next word or after '=' (--device=PATH).\n"
    "Exit status: 0 when every command succeeded, 1 when one failed or stdout could not be written,\n"
    "2 for a usage error, 129, 130 or 143 after SIGHUP, SIGINT or SIGTERM (the line is hung up first).\n"
    "\n"
    "Examples:\n"
    "  vmodem --driver \"US Robotics\" --device /dev/ttyUSB0 --set CommandEcho=true init voice-on devices\n"
    "  vmodem --load Modem answer play greeting.wav beep 933 500 record message.wav hangup\n"
    "  vmodem --load Modem answering-machine --greeting greeting.wav --messages ~/messages\n"
    "  vmodem convert message-20261217-140500.wav message.rmd --format gsm";

// Writes the name, then the arguments, then the options, each in table order. Whatever may be left
// out stands in brackets, as in "convert IN OUT [--format NAME] [--rate HZ]".
std::string Synopsis(const TCommandInfo& Command) {
  std::string text(Command.Name);
  for (const TArgSpec& arg : Command.Args)
    text += arg.Optional ? " [" + std::string(arg.Name) + "]" : " " + std::string(arg.Name);
  for (const TOptionSpec& option : Command.Options) {
    // An option with an empty Value is a plain switch and is written as its name alone, without a
    // trailing space.
    const std::string written =
        std::string(option.Name) + (option.Value.empty() ? "" : " " + std::string(option.Value));
    text += option.Required ? " " + written : " [" + written + "]";
  }
  return text;
}

}  // namespace

std::string UsageText() {
  // The number of characters before a summary, counting the two spaces that indent the synopsis.
  constexpr std::size_t kColumn = 34;
  std::string text(kHead);
  for (const TCommandInfo& command : Commands()) {
    // With its indent, a synopsis of 30 characters takes 32 and is padded with 2 spaces to reach
    // 34. One of 31 takes 33, and 33 + 1 reaches the limit, so its summary moves to the next line.
    // At least two spaces thus part the two on a shared line.
    const std::string synopsis = "  " + Synopsis(command);
    text += synopsis;
    // A synopsis too long for its column gets its summary on the next line.
    if (synopsis.size() + 1 >= kColumn)
      text += "\n" + std::string(kColumn, ' ');
    else
      text += std::string(kColumn - synopsis.size(), ' ');
    // A summary of two lines goes on in the same column.
    for (const char c : command.Summary)
      text += c == '\n' ? "\n" + std::string(kColumn, ' ') : std::string(1, c);
    // Ends the entry after the last summary line, so the summaries in the table need no newline at
    // their end.
    text += "\n";
  }
  text += kTail;
  return text;
}

std::string UsageHint() { return "Try 'vmodem --help' for more information."; }

}  // namespace vmodem
