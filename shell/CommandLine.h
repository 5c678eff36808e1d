#pragma once
// The Shopping Centre's command line: --help and --version, which need no window system, and a clear
// error for anything else. Qt gets none of it, so Qt's own options (-platform, -style, ...) are not
// taken; its environment variables are.
#include <iosfwd>
#include <optional>
#include <span>
#include <string>

namespace shell {

// Reads the words after the program's name. Nothing: start the program. Otherwise the program ends
// with the result, after the usage (0), the version (0) or an error and a hint (2) has been written.
std::optional<int> RunCommandLine(std::span<const std::string> words, std::ostream& out, std::ostream& err);

}  // namespace shell
