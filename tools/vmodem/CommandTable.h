#pragma once
// The commands of vmodem, in the order the usage lists them.
#include <span>
#include <string_view>

#include "tools/vmodem/CommandInfo.h"

namespace vmodem {

std::span<const TCommandInfo> Commands();
// The command of that name (exact spelling), or null.
const TCommandInfo* FindCommand(std::string_view Name);

}  // namespace vmodem
