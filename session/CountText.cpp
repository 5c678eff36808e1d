/*
 * Turns a word into a count, refusing it unless the whole word is a number.
 */
#include "session/CountText.h"

#include <charconv>

namespace session {

std::optional<int32_t> ParseCount(std::string_view Word) {
  // from_chars would accept "-5", so the first character must be a digit.
  if (Word.empty() || Word.front() < '0' || Word.front() > '9') return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(Word.data(), Word.data() + Word.size(), value);
  // "12x" stops short of the end; 2147483648 sets error.
  if (error != std::errc() || end != Word.data() + Word.size()) return std::nullopt;
  return value;
}

}  // namespace session
