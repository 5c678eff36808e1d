/*
 * Parses the numeric arguments of AT commands. The three public functions share Number, which
 * takes bare digits only, and differ in how they treat emptiness: BasicNumber reads it as 0,
 * NumberList refuses it, SubParameters keeps it as a gap. Failure is an empty optional, never an
 * exception.
 */
#include "tools/modemsim/Parameters.h"

#include <cctype>

namespace modemsim {

namespace {

// Enough digits for any value a modem takes, few enough that the value cannot overflow.
constexpr size_t kMaxDigits = 10;

std::optional<int64_t> Number(std::string_view text, bool hex) {
  if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    int digit;
    if (std::isdigit(u)) {
      digit = c - '0';
    } else if (hex && std::isxdigit(u)) {
      digit = std::toupper(u) - 'A' + 10;
    } else {
      return std::nullopt;
    }
    // In hexadecimal "1F" gives 1 * 16 + 15 = 31. Ten hexadecimal digits stay below 2^40, so
    // int64_t holds any accepted text.
    value = value * (hex ? 16 : 10) + digit;
  }
  return value;
}

}  // namespace

std::optional<int> BasicNumber(std::string_view digits, int min, int max) {
  if (digits.empty()) return min <= 0 && 0 <= max ? std::optional<int>(0) : std::nullopt;
  const auto value = Number(digits, false);
  // The range is tested at 64 bits, before the cast: 9999999999 would not fit an int.
  if (!value || *value < min || *value > max) return std::nullopt;
  return static_cast<int>(*value);
}

// "128,8000" gives two values, while "", "1," and "1,,2" all fail. A returned list therefore has
// at least one element.
std::optional<std::vector<int64_t>> NumberList(std::string_view text, bool hex) {
  std::vector<int64_t> values;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const auto value =
        Number(text.substr(start, comma == std::string_view::npos ? comma : comma - start), hex);
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (comma == std::string_view::npos) return values;
    start = comma + 1;
  }
}

// "1,,3" gives 1, a gap and 3; an empty text gives a single gap, and a trailing comma adds one.
std::optional<std::vector<std::optional<int64_t>>> SubParameters(std::string_view text, bool hex) {
  std::vector<std::optional<int64_t>> values;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view item = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
    if (item.empty()) {
      values.emplace_back();
    } else {
      const auto value = Number(item, hex);
      if (!value) return std::nullopt;
      values.push_back(*value);
    }
    if (comma == std::string_view::npos) return values;
    start = comma + 1;
  }
}

}  // namespace modemsim
