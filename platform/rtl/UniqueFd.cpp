#include "platform/rtl/UniqueFd.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace rtl {

UniqueFd& UniqueFd::operator=(UniqueFd&& Other) noexcept {
  if (this != &Other) Reset(Other.Release());
  return *this;
}

void UniqueFd::Reset(int Fd) noexcept {
  if (Fd == fd_) return;  // taking over what is held already must not close it
  Close();
  fd_ = Fd < 0 ? -1 : Fd;
}

int UniqueFd::Release() noexcept { return std::exchange(fd_, -1); }

int UniqueFd::Close() noexcept {
  if (fd_ < 0) return 0;
  // Linux frees the descriptor even when close fails (EINTR included), so it is never retried.
  return ::close(std::exchange(fd_, -1));
}

Pipe OpenPipe(int Flags) {
  int ends[2];
  if (::pipe2(ends, Flags) != 0) return {};
  return {UniqueFd(ends[0]), UniqueFd(ends[1])};
}

}  // namespace rtl
