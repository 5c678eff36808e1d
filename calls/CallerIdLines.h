#pragma once
// Picks the caller ID lines (formatted, "NMBR = 5551234", or the unformatted message) out of what the modem
// sends between the rings. It is fed every character the voice modem reads (OnReadChar), gathers them into
// lines and skips DLE sequences.
//
// No threads: fed on the thread that runs the modem.
#include <optional>
#include <string>

namespace calls {

class TCallerIdLines {
 public:
  // The caller ID line that C completed, if any.
  std::optional<std::string> Feed(char C);

 private:
  std::string line_;
  bool afterDle_ = false;
};

}  // namespace calls
