#pragma once
// The private state of TIS101, out of the installed IS101.h: the stop requests of the running operations
// and what the last play left queued.
#include "modem/drivers/IS101.h"

namespace modem {

struct TIS101::TPrivate {
  bool dialStopped = false;
  bool playStopped = false;
  bool recordStopped = false;
  bool waitStopped = false;
  uint32_t playQueuedMs = 0;  ///< how much of the play was still ahead of the line when its data ended
};

}  // namespace modem
