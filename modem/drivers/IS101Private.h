#pragma once
// The private state of TIS101, out of the installed IS101.h: the stop requests of the running operations,
// what the last play left queued and whether its reads left a line half taken.
#include "modem/drivers/IS101.h"

namespace modem {

struct TIS101::TPrivate {
  bool DialStopped = false;
  bool PlayStopped = false;
  bool RecordStopped = false;
  bool WaitStopped = false;
  uint32_t PlayQueuedMs = 0;  ///< how much of the play was still ahead of the line when its data ended
  bool LineCut = false;       ///< the bytes taken while playing or waiting stopped inside a line
};

}  // namespace modem
