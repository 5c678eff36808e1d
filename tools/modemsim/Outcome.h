#pragma once
// What executing one command leaves for the modem to do.
#include <string>
#include <vector>

namespace modemsim {

// Commands whose effect reaches beyond the settings; the modem carries them out.
enum class LineAction {
  None,
  Reset,   // back to the defaults (Z, &F)
  Answer,  // A
  Dial,    // D
  Play,    // +VTX, #VTX
  Record,  // +VRX, #VRX
};

struct Outcome {
  bool ok = true;                 // false: the line answers ERROR
  std::vector<std::string> info;  // information lines, sent before the result
  std::string result;             // a final result other than OK
  int delayMs = 0;                // the final result comes this much later (tones being played)
  LineAction action = LineAction::None;
  bool endsLine = false;  // the commands after this one are not run

  static Outcome Done() { return {}; }
  static Outcome Error() {
    Outcome outcome;
    outcome.ok = false;
    return outcome;
  }
  static Outcome Info(std::vector<std::string> lines) {
    Outcome outcome;
    outcome.info = std::move(lines);
    return outcome;
  }
  static Outcome Info(std::string line) { return Info(std::vector<std::string>{std::move(line)}); }
  static Outcome Result(std::string text) {
    Outcome outcome;
    outcome.result = std::move(text);
    return outcome;
  }
  static Outcome Delayed(int delayMs) {
    Outcome outcome;
    outcome.delayMs = delayMs;
    return outcome;
  }
  // An action that ends the line, or (endsLine false) one after which the line goes on.
  static Outcome Act(LineAction action, bool endsLine = true) {
    Outcome outcome;
    outcome.action = action;
    outcome.endsLine = endsLine;
    return outcome;
  }
};

}  // namespace modemsim
