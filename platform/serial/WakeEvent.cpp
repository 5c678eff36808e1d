#include "platform/serial/WakeEvent.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "platform/serial/Poll.h"

namespace serial {

WakeEvent::WakeEvent() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (!fd_.IsOpen()) error_ = "eventfd: " + std::error_code(errno, std::generic_category()).message();
}

void WakeEvent::Set() {
  const uint64_t one = 1;
  // Only an overflowing counter can refuse the write, and then the event is set anyway.
  while (Valid() && ::write(Fd(), &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void WakeEvent::Reset() {
  uint64_t count = 0;
  while (Valid() && ::read(Fd(), &count, sizeof count) < 0 && errno == EINTR) {
  }
}

bool WakeEvent::IsSet() const { return Wait(0); }

bool WakeEvent::Wait(int timeoutMs) const {
  pollfd wake{Fd(), POLLIN, 0};
  return PollWithDeadline(&wake, 1, timeoutMs) > 0 && (wake.revents & POLLIN);
}

int WaitAny(std::initializer_list<const WakeEvent*> events, int timeoutMs) {
  std::array<pollfd, 4> fds{};
  nfds_t count = 0;
  for (const WakeEvent* event : events) {
    if (count == fds.size()) break;
    fds[count++] = {event->Fd(), POLLIN, 0};  // poll skips a negative descriptor
  }
  if (PollWithDeadline(fds.data(), count, timeoutMs) <= 0) return -1;
  for (nfds_t i = 0; i < count; ++i)
    if (fds[i].revents & POLLIN) return static_cast<int>(i);
  return -1;
}

}  // namespace serial
