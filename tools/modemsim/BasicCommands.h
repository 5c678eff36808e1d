#pragma once
// The Hayes commands that both command sets share: A D E H I L M Q V X Z, the S registers, &C &D &F &W.
#include "tools/modemsim/CommandSet.h"

#include <string>

namespace modemsim {

// identification: the line that ATI0 to ATI9 answer.
void AddBasicCommands(CommandSet& commands, std::string identification);

}  // namespace modemsim
