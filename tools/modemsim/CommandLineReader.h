#pragma once
// Assembles command lines from the bytes of the command state as a Hayes modem does: a line starts at
// "AT" (either letter in either case; anything before it is dropped), ends at S3 (CR), S5 (backspace)
// takes back a character, and "A/" repeats the last line. Echo, when on, repeats the line's characters.
#include "tools/modemsim/ModemState.h"

#include <optional>
#include <string>

namespace modemsim {

class CommandLineReader {
 public:
  struct Step {
    std::string echo;
    std::optional<std::string> line;  // a complete line, "AT..." without its end
    bool tooLong = false;
  };

  Step Feed(char byte, const ModemState& state);
  void Reset();

 private:
  enum class Phase { Idle, SawA, InLine };
  static constexpr size_t kMaxLine = 255;

  Phase phase_ = Phase::Idle;
  std::string line_;
  std::string lastLine_ = "AT";
  bool tooLong_ = false;
};

}  // namespace modemsim
