#pragma once
// The command line of modemsim.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace modemsim {

enum class DialectType { Is101, UsRobotics, V253 };

struct Options {
  DialectType type = DialectType::Is101;
  std::string link;        // --link: a symbolic link to the device
  std::string script;      // --script
  std::string log;         // --log
  std::string recordData;  // --record-data: what recording sends, repeated
  int toneHz = 1000;       // --tone: the tone recording sends without --record-data
  // --ident KEY=TEXT: identification answers that replace the family's (I0..I9, GMI, GMM, GMR, GCAP).
  std::vector<std::pair<std::string, std::string>> idents;
  bool unpaced = false;  // --unpaced: played data is taken as fast as the host sends it
  std::string capture;   // --capture: a WAV file of everything the host plays
  bool help = false;
  bool version = false;
};

// A command line the simulator cannot run with; it exits with code 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws UsageError.
Options ParseOptions(const std::vector<std::string>& args);
const char* UsageText();
// The line after a usage error's message.
const char* UsageHint();

}  // namespace modemsim
