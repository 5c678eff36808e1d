#pragma once
// The profile of the modem benchmarks that measure the engine's own work: no pause before a command and
// 1 ms between two port reads or writes that found nothing, so that a figure shows the work and not the
// waits. The port buffers are each benchmark's own choice.
#include <cstdint>

#include "modem/support/ModemProfile.h"

namespace bench {

inline void UseShortDelays(modem::TModemProfile& Profile, int32_t PortBufferSize) {
  Profile.CommandDelay = 0;
  Profile.PortReadDelay = 1;
  Profile.PortWriteDelay = 1;
  Profile.PortInBuffSize = PortBufferSize;
  Profile.PortOutBuffSize = PortBufferSize;
}

}  // namespace bench
