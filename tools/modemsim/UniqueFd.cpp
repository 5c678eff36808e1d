/*
 * Closing goes through Reset, which closes the held descriptor before taking the next; a negative
 * value means that nothing is held.
 */
#include "tools/modemsim/UniqueFd.h"

#include <unistd.h>

#include <utility>

namespace modemsim {

UniqueFd::~UniqueFd() { Reset(); }

UniqueFd::UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) Reset(std::exchange(other.fd_, -1));
  return *this;
}

void UniqueFd::Reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

}  // namespace modemsim
