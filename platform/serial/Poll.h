#pragma once
// poll(2) with a deadline computed once: an interrupted call is resumed with the time that is left.
#include <poll.h>

namespace serial {

// timeoutMs < 0 waits without a limit. Returns what poll returns; -1 leaves errno set.
int PollWithDeadline(pollfd* fds, nfds_t count, int timeoutMs);

}  // namespace serial
