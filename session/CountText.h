#pragma once
// A count as a user writes it, on a command line or in a configuration file.
#include <cstdint>
#include <optional>
#include <string_view>

namespace session {

// A whole number from 0 to 2147483647 written in decimal digits only; nothing for anything else.
std::optional<int32_t> ParseCount(std::string_view Word);

}  // namespace session
