/*
 * Gathers the modem's characters into a line and hands it back at the line feed when it is a
 * caller ID field; other lines are dropped there.
 */
#include "tools/vmodem/CallerIdLines.h"

#include <string_view>

#include "platform/rtl/Text.h"

namespace vmodem {
namespace {

constexpr char DLE = 0x10;
constexpr std::string_view kFields[] = {"DATE", "TIME", "NMBR", "NAME", "MESG"};

// "NMBR = 5551234", "NAME=JOHN DOE": a caller ID field, its name and an equals sign.
bool IsCallerIdLine(std::string_view Line) {
  const std::size_t equals = Line.find('=');
  if (equals == std::string_view::npos) return false;
  // Trailing blanks go, so "NMBR = 555" yields NMBR; a leading blank makes the match fail.
  std::string_view name = Line.substr(0, equals);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  for (const std::string_view field : kFields)
    if (rtl::SameText(name, field)) return true;
  return false;
}

}  // namespace

std::optional<std::string> TCallerIdLines::Feed(char C) {
  // The character after a DLE is a code, not text: even a line feed there ends no line.
  if (afterDle_) {
    afterDle_ = false;
    return std::nullopt;
  }
  if (C == DLE) {
    afterDle_ = true;
    return std::nullopt;
  }
  if (C == '\r') return std::nullopt;
  if (C != '\n') {
    line_ += C;
    return std::nullopt;
  }
  std::string line = std::move(line_);
  line_.clear();
  if (IsCallerIdLine(line)) return line;
  return std::nullopt;
}

}  // namespace vmodem
