#pragma once
// The commands a dialect knows: one command of a command line as the parser splits it, what executing
// it leaves for the modem to do, and for each name how its parameter is spelt and what it does.
#include "tools/modemsim/ModemState.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace modemsim {

// How the parameter of an extended command is spelt; it tells the parser where the parameter ends, so
// "AT+VLS=2A" is +VLS=2 followed by A while "AT#VTD=3F,3F,3F" stays one command.
enum class ParamKind {
  Decimal,  // digits and commas
  Hex,      // hexadecimal digits and commas
  Class,    // digits and dots ("2.0")
  Rest,     // everything up to the next ';' (tone lists, which may hold '#')
};

enum class CommandForm {
  Action,  // "E0", "+VTX"
  Set,     // "S30=60", "+VLS=1"
  Query,   // "S0?", "+VGT?"
  Test,    // "+FCLASS=?"
};

// One command of an AT command line.
struct AtCommand {
  std::string name;  // upper case, with its prefix: "E", "S", "D", "&H", "+VLS", "#CLS"
  CommandForm form = CommandForm::Action;
  std::string argument;  // the number after a basic command, the value set, or the dial string
  int reg = -1;          // the register of an S command
};

// What executing one command leaves for the modem to do.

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

class CommandSet {
 public:
  using Handler = std::function<Outcome(const AtCommand&, ModemState&)>;

  void Add(std::string name, ParamKind kind, Handler run);
  void Add(std::string name, Handler run) { Add(std::move(name), ParamKind::Decimal, std::move(run)); }

  ParamKind KindOf(std::string_view name) const;
  // An unknown command answers ERROR, as on a real modem.
  Outcome Execute(const AtCommand& command, ModemState& state) const;

 private:
  struct Entry {
    ParamKind kind = ParamKind::Decimal;
    Handler run;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace modemsim
