#pragma once
// The DLE framing of voice data: a DLE (0x10) in the data travels doubled; a DLE followed by anything else
// is a code (DLE ETX ends the data, DLE CAN aborts, DLE 5 reports a DTMF digit...).
#include <string>
#include <string_view>

#include "modem/support/ControlBytes.h"

namespace modemsim {

using modem::CAN;
using modem::DLE;
using modem::ETX;
using modem::SUB;

// Doubles every DLE of the data.
std::string StuffDle(std::string_view data);

// Undoes the framing of the bytes the host sends, one byte at a time.
class DleDecoder {
 public:
  struct Item {
    enum class Kind { Nothing, Data, Code } kind = Kind::Nothing;
    int count = 0;   // data bytes: 1, or 2 for DLE SUB (two DLEs)
    char value = 0;  // the data byte or the code
  };

  Item Feed(char byte);
  void Reset() { dlePending_ = false; }

 private:
  bool dlePending_ = false;
};

}  // namespace modemsim
