#pragma once
// The --log file: every byte received from the host, escaped, on lines that begin with "< ", and the
// simulator's own notes on lines that begin with "# ". Concatenating the unescaped "< " lines gives back
// exactly what the host sent. The escapes are rtl::EscapedText's.
// Each line is written as it comes, so a test can read the file while the simulator runs.
#include "platform/rtl/UniqueFd.h"

#include <string>
#include <string_view>

namespace modemsim {

class TrafficLog {
 public:
  TrafficLog() = default;  // logs nothing
  // Truncates or creates the file; throws std::system_error when it cannot.
  explicit TrafficLog(const std::string& path);

  void Received(std::string_view bytes);
  void Note(std::string_view text);

 private:
  void WriteLine(std::string line);

  rtl::UniqueFd fd_;
};

}  // namespace modemsim
