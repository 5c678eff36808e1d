#pragma once
// velmora-attendant [--config FILE] [--check] [--hash-password] [--help] [--version]
#include <span>
#include <string>

namespace attendant {

struct TCommandLine {
  std::string Config;  // empty: the default path
  bool Check = false;
  bool HashPassword = false;  // read a password from stdin, print the line of the password file
  bool Help = false;
  bool Version = false;
};

// Throws rtl::Exception with the word it does not understand.
TCommandLine ParseCommandLine(std::span<const std::string> Words);
std::string UsageText();

}  // namespace attendant
