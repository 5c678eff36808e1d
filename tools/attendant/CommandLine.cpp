/*
 * Turns the words of the command line into a TCommandLine and supplies the help text. Parsing only
 * records what was asked for and leaves acting on it to the caller; a word it cannot accept ends
 * it with an rtl::Exception.
 */
#include "tools/attendant/CommandLine.h"

#include "platform/rtl/Exceptions.h"

namespace attendant {

// Words must not include the program's name, which would be refused as an unknown option. Options
// may come in any order and combination; when --config is repeated, the last one wins.
TCommandLine ParseCommandLine(std::span<const std::string> Words) {
  TCommandLine line;
  for (size_t i = 0; i < Words.size(); ++i) {
    const std::string& word = Words[i];
    if (word == "--check") {
      line.Check = true;
    } else if (word == "--hash-password") {
      line.HashPassword = true;
    } else if (word == "--help" || word == "-h") {
      line.Help = true;
    } else if (word == "--version") {
      line.Version = true;
    } else if (word == "--config" || word.starts_with("--config=")) {
      if (word == "--config" && i + 1 >= Words.size()) throw rtl::Exception("--config needs FILE");
      // The separate form takes the next word whatever it looks like, so "--config --check" names
      // a file "--check" and sets no Check; ++i keeps that word from being parsed again. In the
      // joined form the name starts at 9, the length of "--config=".
      line.Config = word == "--config" ? Words[++i] : word.substr(9);
      // Catches both "--config=" and an empty word after "--config".
      if (line.Config.empty()) throw rtl::Exception("--config needs FILE, not an empty word");
    } else {
      throw rtl::Exception("unknown option '" + word + "'");
    }
  }
  return line;
}

// The text ends without a newline, so whoever prints it adds one. It states defaults, signals and
// exit codes that other code carries out, so a change there has to be repeated here.
std::string UsageText() {
  return "Usage: velmora-attendant [--config FILE] [--check]\n"
         "       velmora-attendant --hash-password < PASSWORD\n"
         "Answers the telephone on one or more voice modems until it is stopped: screens every call by its\n"
         "caller ID and the block and allow lists, lets it ring, hangs up, plays a greeting or takes a\n"
         "message, and keeps a log of what it did. Log lines go to standard error for journald.\n"
         "\n"
         "Options:\n"
         "  --config FILE  the configuration (default: $XDG_CONFIG_HOME/velmora/attendant.conf when it\n"
         "                 exists, else /etc/velmora/attendant.conf)\n"
         "  --check        check the configuration and exit: 0 when it is good, 1 with its errors\n"
         "  --hash-password  read a password from standard input and print the line for the\n"
         "                 password-file of [web] (a salted Argon2id hash, never the password)\n"
         "  --help         show this text\n"
         "  --version      show the version\n"
         "\n"
         "Signals: SIGHUP reads the configuration again (a bad one is reported and the old one kept; a\n"
         "call under way goes on); SIGTERM or SIGINT ends a call under way, hangs up and exits 0.\n"
         "The lists are edited with vmodem block, allow, unlist and lists on the same call log.\n"
         "\n"
         "Environment:\n"
         "  $XDG_CONFIG_HOME  where the configuration is looked for first\n"
         "  $VELMORA_CALLLOG  the call log when the configuration names none (else\n"
         "                    $XDG_DATA_HOME/velmora/calls.db)\n"
         "  $XDG_DATA_HOME    see $VELMORA_CALLLOG\n"
         "\n"
         "Exit status: 0 after SIGTERM or SIGINT and for a good --check, 1 for a bad configuration or a\n"
         "failure at start, 2 for a usage error.";
}

}  // namespace attendant
