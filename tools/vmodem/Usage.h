#pragma once
// The text of vmodem --help, built from the command table.
#include <string>

namespace vmodem {

std::string UsageText();
// The line after a usage error's message.
std::string UsageHint();

}  // namespace vmodem
