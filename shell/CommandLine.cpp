#include "shell/CommandLine.h"

#include <ostream>

#include "shell/ProgramEntry.h"

namespace shell {
namespace {

constexpr int kDone = 0;
constexpr int kUsageError = 2;

void WriteUsage(std::ostream& out) {
  out << "Usage: velmora-shopping [--help | --version]\n"
         "Shows the Velmora Shopping Centre: seven skinned page windows, the store front and its\n"
         "departments. Qt's own command-line options are not taken; its environment variables are.\n"
         "\n"
         "Options:\n"
         "  -h, --help       show this text\n"
         "  --version        show the version\n"
         "\n"
         "Environment:\n"
         "  "
      << kAssetFolderVariable
      << "   a folder with forms/, pictures/ and skin.bmp to use instead of the built-in\n"
         "                   assets (for development)\n"
         "  XDG_CONFIG_HOME  the settings are in $XDG_CONFIG_HOME/velmora/shopping.conf\n"
         "                   (~/.config/velmora/shopping.conf)\n"
         "  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM\n"
         "                   the window system to show the pages on\n"
         "\n"
         "Exit status: 0 when the program was closed, 1 when it could not start, 2 for a bad command line.\n";
}

int UsageError(std::ostream& err, const std::string& message) {
  err << "velmora-shopping: " << message << "\nTry 'velmora-shopping --help' for more information.\n";
  return kUsageError;
}

}  // namespace

std::optional<int> RunCommandLine(std::span<const std::string> words, std::ostream& out, std::ostream& err) {
  bool help = false;
  bool version = false;
  for (const std::string& word : words) {
    if (word == "--help" || word == "-h")
      help = true;
    else if (word == "--version")
      version = true;
    else if (word.starts_with('-'))
      return UsageError(err, "unknown option '" + word + "'");
    else
      return UsageError(err, "unexpected argument '" + word + "'");
  }
  if (help) {
    WriteUsage(out);
    return kDone;
  }
  if (version) {
    out << "velmora-shopping " << VELMORA_VERSION << '\n';
    return kDone;
  }
  return std::nullopt;
}

}  // namespace shell
