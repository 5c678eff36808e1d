#pragma once
// The test's end of the line: the simulator's device opened as a host opens its serial port.
#include <chrono>
#include <string>
#include <string_view>

#include "platform/rtl/UniqueFd.h"

namespace modemsim_test {

using Milliseconds = std::chrono::milliseconds;

class HostLine {
 public:
  static constexpr Milliseconds kTimeout{5000};

  // Opens the device raw; throws std::runtime_error when it cannot.
  explicit HostLine(const std::string& device);

  void Send(std::string_view bytes);
  // Sends the line with CR and returns the modem's answer up to its final result.
  std::string Command(std::string_view line);
  // Everything up to and including the first appearance of marker (all that came, on a time-out).
  std::string ReadUntil(std::string_view marker, Milliseconds timeout = kTimeout);
  // Everything up to and including the first final result (OK, ERROR, CONNECT, VCON, BUSY...).
  std::string ReadResponse(Milliseconds timeout = kTimeout);
  // What arrives within the time, waiting for at least one byte.
  std::string ReadSome(Milliseconds timeout);
  // Hands back bytes a reader took too many of; the next read sees them first.
  void Unread(std::string_view bytes) { pending_.insert(0, bytes); }
  // True when the line reports the hang-up (POLLHUP, end of file or EIO) within the time.
  bool AwaitHangUp(Milliseconds timeout = kTimeout);

 private:
  bool Fill(Milliseconds timeout);

  rtl::UniqueFd fd_;
  std::string pending_;
};

}  // namespace modemsim_test
