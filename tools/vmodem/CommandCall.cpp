/*
 * Looks up a parsed command's options and converts its counts, leaving the checking of words to
 * the parser.
 */
#include "tools/vmodem/CommandCall.h"

#include "session/CountText.h"

namespace vmodem {

using session::ParseCount;

int32_t TCommandCall::CountArg(std::size_t Index) const { return ParseCount(Arg(Index)).value(); }

const std::string* TCommandCall::Option(std::string_view OptionName) const {
  for (const auto& [name, value] : Options)
    if (name == OptionName) return &value;
  return nullptr;
}

int32_t TCommandCall::CountOption(std::string_view OptionName, int32_t Default) const {
  const std::string* value = Option(OptionName);
  // The default stands in only for an option not given; a given 0 stays 0.
  return value ? ParseCount(*value).value() : Default;
}

}  // namespace vmodem
