#pragma once
// Splits the body of a command line (what follows "AT") into its commands, in the manner of a Hayes
// modem: basic commands run together ("E0H1"), '&' commands take one letter ("&H1&R2&I0"), extended
// commands start with '+' or '#' and end where their parameter ends or at ';'.
#include "tools/modemsim/CommandSet.h"

#include <functional>
#include <string_view>
#include <vector>

namespace modemsim {

struct ParsedLine {
  std::vector<AtCommand> commands;  // the commands before the first fault
  bool malformed = false;           // something after them could not be read as a command
};

class CommandParser {
 public:
  using KindLookup = std::function<ParamKind(std::string_view name)>;

  explicit CommandParser(KindLookup kinds) : kinds_(std::move(kinds)) {}

  ParsedLine Parse(std::string_view body) const;

 private:
  KindLookup kinds_;
};

}  // namespace modemsim
