/*
 * Wraps poll so that signals neither end the wait early nor start it afresh.
 */
#include "platform/serial/Poll.h"

#include <cerrno>
#include <cstdint>

#include "platform/rtl/Ticks.h"

namespace serial {

int PollWithDeadline(pollfd* fds, nfds_t count, int timeoutMs) {
  const uint32_t start = rtl::GetTickCount();
  int wait = timeoutMs;
  for (;;) {
    const int ready = ::poll(fds, count, wait);
    if (ready >= 0 || errno != EINTR) return ready;
    if (timeoutMs < 0) continue;
    const uint32_t elapsed = rtl::TicksSince(start);
    // With 1000 ms and a signal after 300, 700 remain. Once the time is up, a wait of 0 still
    // polls once more.
    wait = elapsed >= static_cast<uint32_t>(timeoutMs) ? 0 : timeoutMs - static_cast<int>(elapsed);
  }
}

}  // namespace serial
