/*
 * Plays the host at the simulator's serial device: writes commands and collects what comes back.
 * Fill moves arriving bytes into pending_, and the Read methods cut their answers from its front,
 * leaving the rest for the next read. Waiting is done with poll in slices of at most 100 ms
 * against a steady-clock deadline. A read that times out hands over what it has instead of
 * throwing, so callers must check the content.
 */
#include "tests/tools/modemsim/HostLine.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <utility>

namespace modemsim_test {

namespace {

// The line breaks on both sides belong to the match, so "OK" or "BUSY" inside other text doesn't
// end a response.
constexpr std::array<std::string_view, 8> kFinalResults{
    "\r\nOK\r\n",   "\r\nERROR\r\n",     "\r\nCONNECT\r\n",      "\r\nVCON\r\n",
    "\r\nBUSY\r\n", "\r\nNO ANSWER\r\n", "\r\nNO DIAL TONE\r\n", "\r\nNO CARRIER\r\n",
};

}  // namespace

HostLine::HostLine(const std::string& device) : fd_(::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {
  if (!fd_.IsOpen()) throw std::runtime_error("cannot open " + device);
  // Raw mode keeps the terminal layer from echoing or translating bytes; a CR turned into LF would
  // break every match on "\r\n".
  termios settings{};
  ::tcgetattr(fd_.Get(), &settings);
  ::cfmakeraw(&settings);
  ::tcsetattr(fd_.Get(), TCSANOW, &settings);
}

void HostLine::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_.Get(), bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
      throw std::runtime_error("the line refused a write");
    } else {
      pollfd fd{fd_.Get(), POLLOUT, 0};
      ::poll(&fd, 1, 100);
    }
  }
}

// Earlier input isn't discarded: a final result still in pending_ would be returned as the answer
// to this line.
std::string HostLine::Command(std::string_view line) {
  Send(std::string(line) + "\r");
  return ReadResponse();
}

bool HostLine::Fill(Milliseconds timeout) {
  pollfd fd{fd_.Get(), POLLIN, 0};
  if (::poll(&fd, 1, static_cast<int>(timeout.count())) <= 0 || (fd.revents & POLLIN) == 0) return false;
  char buffer[4096];
  const ssize_t got = ::read(fd_.Get(), buffer, sizeof buffer);
  if (got <= 0) return false;
  pending_.append(buffer, static_cast<size_t>(got));
  return true;
}

std::string HostLine::ReadUntil(std::string_view marker, Milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  size_t found;
  // Searching the whole buffer again finds a marker split between two reads, and one already
  // buffered even with a time-out of zero.
  while ((found = pending_.find(marker)) == std::string::npos) {
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::exchange(pending_, std::string());
    Fill(std::min(left, Milliseconds(100)));
  }
  std::string taken = pending_.substr(0, found + marker.size());
  pending_.erase(0, found + marker.size());
  return taken;
}

std::string HostLine::ReadResponse(Milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    size_t end = std::string::npos;
    for (const std::string_view result : kFinalResults) {
      const size_t at = pending_.find(result);
      // The earliest end wins, not the first entry in the table: with CONNECT and then OK
      // buffered, the ends are 11 and 17, and the text is cut at 11.
      if (at != std::string::npos) end = std::min(end, at + result.size());
    }
    if (end != std::string::npos) {
      std::string taken = pending_.substr(0, end);
      pending_.erase(0, end);
      return taken;
    }
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::exchange(pending_, std::string());
    Fill(std::min(left, Milliseconds(100)));
  }
}

std::string HostLine::ReadSome(Milliseconds timeout) {
  if (pending_.empty()) Fill(timeout);
  return std::exchange(pending_, std::string());
}

bool HostLine::AwaitHangUp(Milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd fd{fd_.Get(), POLLIN, 0};
    if (::poll(&fd, 1, 100) <= 0) continue;
    if ((fd.revents & (POLLHUP | POLLERR)) != 0) return true;
    char buffer[4096];
    // Data still arriving is read and dropped, not kept in pending_, so that the end of file or
    // EIO behind it can show.
    const ssize_t got = ::read(fd_.Get(), buffer, sizeof buffer);
    if (got == 0 || (got < 0 && errno == EIO)) return true;
  }
  return false;
}

}  // namespace modemsim_test
