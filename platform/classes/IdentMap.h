#pragma once
#include <cstdint>
#include <string_view>

namespace classes {

// A (value, name) row of a constant identifier table.
struct TIdentMapEntry {
  int32_t Value;
  std::string_view Name;
};

}  // namespace classes
