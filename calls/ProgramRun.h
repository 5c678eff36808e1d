#pragma once
// Runs a program with arguments and extra environment variables, without a shell (nothing in the
// arguments is interpreted), and waits for it.
#include <string>
#include <utility>
#include <vector>

namespace calls {

// False with the reason in Why when it cannot be started, ends with a status other than 0 or is
// killed by a signal.
bool RunProgram(const std::string& Program, const std::vector<std::string>& Args,
                const std::vector<std::pair<std::string, std::string>>& Environment, std::string& Why);

}  // namespace calls
