/*
 * Opens a terminal device under three locks, moves bytes through it without blocking, and turns
 * errno values into the results callers see. Open builds the device inside its own result, so each
 * refusal after the lock file is taken undoes the earlier steps through Close. Reads, writes and
 * waits share the hungUp_ flag: LineGone sets it, and later calls return HangUp without touching
 * the descriptor. The two public waits go through WaitFor, while the modem lines are sampled in a
 * loop that sleeps on the wake-up descriptor.
 */
#include "platform/serial/SerialDevice.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/rtl/Format.h"
#include "platform/rtl/Ticks.h"
#include "platform/serial/Poll.h"

namespace serial {
namespace {

// How often WaitModemStatusChange looks at the lines.
constexpr int kLinePollMs = 20;

// What a read, write or flush fails with once the device is gone.
bool IsHangUpError(int error) { return error == EIO || error == ENXIO || error == ENODEV; }

// The returned result carries a new, closed device; the half-opened one stays in Open's local
// result and is closed when that is destroyed.
OpenResult Refused(SerialResult why) {
  OpenResult result;
  result.status = why.status;
  result.message = std::move(why.message);
  return result;
}

IoResult Moved(ssize_t count) {
  IoResult result;
  result.count = static_cast<size_t>(count);
  return result;
}

IoResult AsIo(SerialResult why) {
  IoResult result;
  result.status = why.status;
  result.message = std::move(why.message);
  return result;
}

// The waiting calls pass the caller's own lines here, so a timeout or wake-up hands back what was
// last seen; without them all four lines read false.
ModemStatusResult AsStatus(SerialResult why, const ModemLines& lines = {}) {
  ModemStatusResult result;
  result.status = why.status;
  result.message = std::move(why.message);
  result.lines = lines;
  return result;
}

}  // namespace

// An atomic cannot be moved, so the hang-up flag is exchanged for false, as is the exclusive flag.
SerialDevice::SerialDevice(SerialDevice&& other) noexcept
    : fd_(std::move(other.fd_)),
      path_(std::move(other.path_)),
      lock_(std::move(other.lock_)),
      exclusive_(std::exchange(other.exclusive_, false)),
      hungUp_(other.hungUp_.exchange(false)) {}

SerialDevice& SerialDevice::operator=(SerialDevice&& other) noexcept {
  if (this != &other) {
    // The old device is closed first, while its descriptor and lock still belong together;
    // overwriting the members one by one would skip the flush and TIOCNXCL.
    Close();
    fd_ = std::move(other.fd_);
    path_ = std::move(other.path_);
    lock_ = std::move(other.lock_);
    exclusive_ = std::exchange(other.exclusive_, false);
    hungUp_ = other.hungUp_.exchange(false);
  }
  return *this;
}

OpenResult SerialDevice::Open(const std::string& path, const LineSettings& settings) {
  if (path.empty()) return Refused(Failure(SerialStatus::InvalidArgument, "No serial device was named"));
  // Checked before anything is locked or opened, and required by ApplyLineSettings further down.
  if (SerialResult checked = CheckLineSettings(settings); !checked) return Refused(std::move(checked));
  // The lock file is named after the device itself, whichever link led to it.
  char resolved[PATH_MAX];
  if (!::realpath(path.c_str(), resolved)) return Refused(SystemFailure(path, errno));

  // Taken before the open, so a device that another program has locked is not even opened. The
  // lock uses the resolved path, the messages the path the caller gave.
  UucpLockResult locked = UucpLock::Acquire(resolved, path);
  if (!locked) return Refused(std::move(locked));
  // From here on the device's destructor undoes whatever has been done when a step fails.
  OpenResult result;
  SerialDevice& device = result.device;
  device.path_ = path;
  device.lock_ = std::move(locked.lock);
  // O_NONBLOCK also keeps the open from waiting for carrier, and O_NOCTTY keeps the device from
  // becoming the process's controlling terminal.
  device.fd_.Reset(::open(resolved, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!device.fd_.IsOpen()) {
    // Saved before the message is built, which may change errno. EBUSY is what the open gets from
    // a terminal that another holder has put under TIOCEXCL.
    const int error = errno;
    SerialResult failure = SystemFailure(path, error);
    if (error == EBUSY) failure.status = SerialStatus::Busy;
    return Refused(std::move(failure));
  }
  if (!::isatty(device.fd_.Get()))
    return Refused(Failure(SerialStatus::InvalidArgument, path + " is not a serial device"));
  // Needed even with the lock file, because Acquire succeeds without holding anything when the
  // lock folder is not writable. An flock belongs to the open file, so a second open within this
  // process is refused too.
  if (::flock(device.fd_.Get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK)
      return Refused(Failure(SerialStatus::Busy, path + " is in use by another process"));
    return Refused(SystemFailure(path, errno));
  }
  if (::ioctl(device.fd_.Get(), TIOCEXCL) != 0) return Refused(SystemFailure(path, errno));
  // Set only once both the flock and TIOCEXCL are held; Close relies on it to decide whether it
  // may flush the line.
  device.exclusive_ = true;

  termios tio{};
  if (::tcgetattr(device.fd_.Get(), &tio) != 0) return Refused(SystemFailure(path, errno));
  ApplyLineSettings(settings, tio);
  if (::tcsetattr(device.fd_.Get(), TCSANOW, &tio) != 0) return Refused(SystemFailure(path, errno));
  // tcsetattr succeeds when any part of the request was taken: read the rate back.
  termios applied{};
  if (::tcgetattr(device.fd_.Get(), &applied) != 0) return Refused(SystemFailure(path, errno));
  if (!CarriesRate(applied, settings))
    return Refused(Failure(SerialStatus::NotSupported,
                           rtl::Format("%s does not take %d baud", path, settings.baudRate)));
  ::tcflush(device.fd_.Get(), TCIOFLUSH);
  return result;
}

void SerialDevice::Close() {
  if (!fd_.IsOpen()) return;
  // Only an owner may touch the line: an open refused by the flock leaves the holder's line alone.
  if (exclusive_) {
    ::tcflush(Fd(), TCOFLUSH);
    ::ioctl(Fd(), TIOCNXCL);
  }
  // The lock file goes first: once the device is closed, a pseudo-terminal's number is free for the
  // next one, whose opener must not meet this lock.
  lock_.Release();
  fd_.Reset();  // drops the flock as well
  exclusive_ = false;
  hungUp_ = false;
}

// Close keeps path_, so a device that was open before is still named here.
SerialResult SerialDevice::NotOpen() const {
  return Failure(SerialStatus::InvalidArgument,
                 path_.empty() ? "The serial device is not open" : path_ + " is not open");
}

// Sets the flag for good until Close or a move; calling it again on a dead line just builds the
// same result.
SerialResult SerialDevice::LineGone() {
  hungUp_ = true;
  return Failure(SerialStatus::HangUp, path_ + ": the line was hung up");
}

// A zero timeout makes this a look without waiting. poll reports POLLHUP and POLLERR without being
// asked, and waiting input alone does not count as a hang-up.
bool SerialDevice::PeerHungUp() const {
  pollfd device{Fd(), POLLIN, 0};
  return ::poll(&device, 1, 0) > 0 && (device.revents & (POLLHUP | POLLERR));
}

IoResult SerialDevice::Read(void* buffer, size_t size) {
  if (!IsOpen()) return AsIo(NotOpen());
  if (hungUp_) return AsIo(LineGone());
  for (;;) {
    const ssize_t count = ::read(Fd(), buffer, size);
    if (count > 0) return Moved(count);
    // With VMIN and VTIME at 0 a read of an idle line returns 0, and so does one of a hung-up line.
    if (count == 0) return PeerHungUp() ? AsIo(LineGone()) : Moved(0);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return Moved(0);
    if (IsHangUpError(errno)) return AsIo(LineGone());
    return AsIo(SystemFailure(path_, errno));
  }
}

// May take only part of the data: if the driver accepts 40 of 100 bytes, count is 40 and the
// caller has to send the other 60.
IoResult SerialDevice::Write(const void* data, size_t size) {
  if (!IsOpen()) return AsIo(NotOpen());
  if (hungUp_) return AsIo(LineGone());
  if (size == 0) return Moved(0);
  for (;;) {
    const ssize_t count = ::write(Fd(), data, size);
    if (count >= 0) return Moved(count);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return Moved(0);
    if (IsHangUpError(errno)) return AsIo(LineGone());
    return AsIo(SystemFailure(path_, errno));
  }
}

// The order of the checks decides the outcome when several things happen at once: wake-up, then
// readiness, then hang-up.
SerialResult SerialDevice::WaitFor(short events, int wakeFd, int timeoutMs) {
  if (!IsOpen()) return NotOpen();
  if (hungUp_) return LineGone();
  // poll skips a negative descriptor, so a wakeFd of -1 simply never reports anything.
  pollfd fds[2] = {{Fd(), events, 0}, {wakeFd, POLLIN, 0}};
  if (PollWithDeadline(fds, 2, timeoutMs) < 0) return SystemFailure(path_, errno);
  // Nothing is read from wakeFd, so it stays set for other waiters.
  if (fds[1].revents & POLLIN) return Failure(SerialStatus::Woken, {});
  // A hung-up line may still hold bytes: let the read take them and meet the hang-up after them.
  if (fds[0].revents & events) return {};
  // Reached only without the requested event: POLLIN with POLLHUP counts as ready, POLLHUP alone
  // as the hang-up.
  if (fds[0].revents & (POLLHUP | POLLERR)) return LineGone();
  // poll succeeds in this case and leaves no errno, so EBADF is supplied by hand.
  if (fds[0].revents & POLLNVAL) return SystemFailure(path_, EBADF);
  return Failure(SerialStatus::Timeout, {});
}

SerialResult SerialDevice::WaitReadable(int wakeFd, int timeoutMs) {
  return WaitFor(POLLIN, wakeFd, timeoutMs);
}

SerialResult SerialDevice::WaitWritable(int wakeFd, int timeoutMs) {
  return WaitFor(POLLOUT, wakeFd, timeoutMs);
}

size_t SerialDevice::OutputQueued() const {
  int queued = 0;
  if (!IsOpen() || ::ioctl(Fd(), TIOCOUTQ, &queued) != 0 || queued < 0) return 0;
  return static_cast<size_t>(queued);
}

// Does not consult hungUp_ but asks the device, and may be the call that first finds the line
// gone.
SerialResult SerialDevice::PurgeInput() {
  if (!IsOpen()) return NotOpen();
  if (::tcflush(Fd(), TCIFLUSH) == 0) return {};
  return IsHangUpError(errno) ? LineGone() : SystemFailure(path_, errno);
}

SerialResult SerialDevice::PurgeOutput() {
  if (!IsOpen()) return NotOpen();
  if (::tcflush(Fd(), TCOFLUSH) == 0) return {};
  return IsHangUpError(errno) ? LineGone() : SystemFailure(path_, errno);
}

ModemStatusResult SerialDevice::ModemStatus() const {
  if (!IsOpen()) return AsStatus(NotOpen());
  int bits = 0;
  if (::ioctl(Fd(), TIOCMGET, &bits) != 0) {
    // These errors mean that the device does not know the request, not that the request failed.
    if (errno == ENOTTY || errno == EINVAL)
      return AsStatus(Failure(SerialStatus::NotSupported, path_ + " has no modem-status lines"));
    return AsStatus(SystemFailure(path_, errno));
  }
  return AsStatus({}, ModemLines{.cts = (bits & TIOCM_CTS) != 0,
                                 .dsr = (bits & TIOCM_DSR) != 0,
                                 .ring = (bits & TIOCM_RNG) != 0,
                                 .carrier = (bits & TIOCM_CAR) != 0});
}

ModemStatusResult SerialDevice::WaitModemStatusChange(const ModemLines& since, int wakeFd,
                                                      int timeoutMs) const {
  const uint32_t start = rtl::GetTickCount();
  for (;;) {
    ModemStatusResult now = ModemStatus();
    // The first look comes before any waiting, so a change since the caller's last look returns at
    // once, and so does a failure.
    if (!now || now.lines != since) return now;
    int slice = kLinePollMs;
    if (timeoutMs >= 0) {
      // With timeoutMs 50 and no delay between looks, the slices are 20, 20 and 10 ms, and then
      // the wait times out. A timeoutMs of 0 gives a single look.
      const uint32_t elapsed = rtl::TicksSince(start);
      if (elapsed >= static_cast<uint32_t>(timeoutMs))
        return AsStatus(Failure(SerialStatus::Timeout, {}), since);
      slice = std::min(slice, timeoutMs - static_cast<int>(elapsed));
    }
    // Serves as the sleep between two looks, which a wake-up can cut short; with wakeFd -1 it just
    // lets the slice pass.
    pollfd wake{wakeFd, POLLIN, 0};
    if (PollWithDeadline(&wake, 1, slice) < 0) return AsStatus(SystemFailure(path_, errno), since);
    if (wake.revents & POLLIN) return AsStatus(Failure(SerialStatus::Woken, {}), since);
  }
}

}  // namespace serial
