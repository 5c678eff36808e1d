#pragma once
/// \file
/// The rows of the constant tables that map numbers to names (devices, compressions, answers).
#include <cstdint>
#include <string_view>

namespace classes {

/// A (value, name) row of a constant identifier table.
struct TIdentMapEntry {
  int32_t Value;          ///< the number
  std::string_view Name;  ///< its name
};

}  // namespace classes
