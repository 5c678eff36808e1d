/*
 * Parses counts strictly and looks up a command's options by name, with null for an option that
 * was not given.
 */
#include "tools/vmodem/CommandCall.h"

#include <charconv>

namespace vmodem {

std::optional<int32_t> ParseCount(std::string_view Word) {
  // from_chars would accept a leading minus, so the first character must be a digit.
  if (Word.empty() || Word.front() < '0' || Word.front() > '9') return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(Word.data(), Word.data() + Word.size(), value);
  // 12x stops before the end of the word and 2147483648 is out of range; both give nothing.
  if (error != std::errc() || end != Word.data() + Word.size()) return std::nullopt;
  return value;
}

int32_t TCommandCall::CountArg(std::size_t Index) const { return ParseCount(Arg(Index)).value(); }

const std::string* TCommandCall::Option(std::string_view OptionName) const {
  for (const auto& [name, value] : Options)
    if (name == OptionName) return &value;
  return nullptr;
}

int32_t TCommandCall::CountOption(std::string_view OptionName, int32_t Default) const {
  const std::string* value = Option(OptionName);
  return value ? ParseCount(*value).value() : Default;
}

}  // namespace vmodem
