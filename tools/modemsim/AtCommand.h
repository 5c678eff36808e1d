#pragma once
// One command of an AT command line, as the parser splits it.
#include <string>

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

struct AtCommand {
  std::string name;  // upper case, with its prefix: "E", "S", "D", "&H", "+VLS", "#CLS"
  CommandForm form = CommandForm::Action;
  std::string argument;  // the number after a basic command, the value set, or the dial string
  int reg = -1;          // the register of an S command
};

}  // namespace modemsim
