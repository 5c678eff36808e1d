#pragma once
// The Hayes commands that every command set shares: A D E H L M Q V X Z, the S registers, &C &D &F &W
// (identification is Identity's).
#include "tools/modemsim/CommandSet.h"

namespace modemsim {

void AddBasicCommands(CommandSet& commands);

}  // namespace modemsim
