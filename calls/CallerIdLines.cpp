/*
 * Feed builds the modem's characters into lines and returns those that modem::IsCallerIdLine
 * accepts; the unfinished line and the DLE flag persist between calls.
 */
#include "calls/CallerIdLines.h"

#include <string_view>

#include "modem/support/CallerId.h"
#include "modem/support/ControlBytes.h"

namespace calls {

using modem::DLE;

std::optional<std::string> TCallerIdLines::Feed(char C) {
  if (afterDle_) {
    // Whatever follows a DLE is dropped, even a line feed, so it never ends a line.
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
  if (modem::IsCallerIdLine(line)) return line;
  return std::nullopt;
}

}  // namespace calls
