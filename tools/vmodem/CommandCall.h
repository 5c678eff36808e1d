#pragma once
// One command as the command line gave it, its arguments checked against the command's TArgSpecs.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/vmodem/CommandInfo.h"

namespace vmodem {

struct TCommandCall {
  const TCommandInfo* Info = nullptr;
  // In the order of Info->Args; an optional argument that was not given is not there.
  std::vector<std::string> Args;
  std::vector<std::pair<std::string, std::string>> Options;

  std::string_view Name() const { return Info->Name; }
  bool HasArg(std::size_t Index) const { return Index < Args.size(); }
  const std::string& Arg(std::size_t Index) const { return Args.at(Index); }
  // An argument or option of the kind Count, which the parser has checked.
  int32_t CountArg(std::size_t Index) const;
  const std::string* Option(std::string_view Name) const;
  int32_t CountOption(std::string_view Name, int32_t Default) const;
};

}  // namespace vmodem
