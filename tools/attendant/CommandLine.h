#pragma once
// velmora-attendant [--config FILE] [--check] [--help] [--version]
#include <span>
#include <string>

namespace attendant {

struct TCommandLine {
  std::string Config;  // empty: the default path
  bool Check = false;
  bool Help = false;
  bool Version = false;
};

// Throws rtl::Exception with the word it does not understand.
TCommandLine ParseCommandLine(std::span<const std::string> Words);
std::string UsageText();

}  // namespace attendant
