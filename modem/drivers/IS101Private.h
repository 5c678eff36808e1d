#pragma once
// The private state of TIS101, out of the installed IS101.h: the stop requests of the running operations.
#include "modem/drivers/IS101.h"

namespace modem {

struct TIS101::TPrivate {
  bool dialStopped = false;
  bool playStopped = false;
  bool recordStopped = false;
  bool waitStopped = false;
};

}  // namespace modem
