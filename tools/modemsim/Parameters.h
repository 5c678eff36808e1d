#pragma once
// Reading the numbers of command parameters.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace modemsim {

// The number after a basic command ("E1", "X4"); no digits count as 0, as on a Hayes modem.
std::optional<int> BasicNumber(std::string_view digits, int min, int max);

// "128,8000" or, in hexadecimal, "3F,3F,3F"; an empty item or one that is not a number fails the list.
std::optional<std::vector<int64_t>> NumberList(std::string_view text, bool hex = false);

// A compound parameter in which sub-parameters may be omitted ("40,,70", ",50"): an omitted one is
// empty, and the command keeps its current or default value for it. An item that is not a number fails.
std::optional<std::vector<std::optional<int64_t>>> SubParameters(std::string_view text, bool hex = false);

}  // namespace modemsim
