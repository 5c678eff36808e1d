#pragma once
// The modem-status lines a serial device reports.
#include "platform/serial/SerialResult.h"

namespace serial {

struct ModemLines {
  bool cts = false;      // clear to send
  bool dsr = false;      // data set ready
  bool ring = false;     // ring indicator
  bool carrier = false;  // data carrier detect

  bool operator==(const ModemLines&) const = default;
};

struct ModemStatusResult : SerialResult {
  ModemLines lines;
};

}  // namespace serial
