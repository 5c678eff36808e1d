#pragma once
// SerialDevice: an open serial device (a tty, a USB adapter or a pseudo-terminal) in raw,
// non-blocking mode, held exclusively. Open takes the UUCP lock file (see UucpLock.h), an
// flock(LOCK_EX) on the device and TIOCEXCL; root ignores TIOCEXCL, so the lock file and the flock do
// the refusing. Close, the destructor and a move-assignment over an open device release all three;
// output not yet sent is dropped then, so that a line held back by flow control cannot make closing
// wait for the driver's drain time.
//
// Every operation returns a result (SerialResult.h); nothing raises. Reads and writes never block:
// they move what they can and report 0 for "nothing now". A hang-up (the other side of a
// pseudo-terminal closed, a USB adapter unplugged) is HangUp from the operation that meets it and,
// from then on, from every read, write and wait at once: a caller reports the first one and then
// waits only for its own wake-up, instead of polling a dead line.
//
// Waits take a wake-up descriptor (WakeEvent::Fd(), or -1 for none) and a time limit in
// milliseconds (< 0: none); they end with Ok (ready), Woken, Timeout or HangUp, are resumed after a
// signal and leave the wake-up descriptor set.
//
// Modem-status lines: ModemStatus reads them; WaitModemStatusChange returns when they differ from
// what the caller saw last. It looks at the lines every few milliseconds between waits on the wake-up
// descriptor, because TIOCMIWAIT would block in the kernel where no wake-up can reach it and hold up
// closing. Where the device has no such lines (a pseudo-terminal) both report NotSupported, and the
// caller has nothing to do but wait to be stopped.
//
// Threads: while the device is open, one thread may read (Read, WaitReadable, PurgeInput), one may
// write (Write, WaitWritable, PurgeOutput) and one may watch the lines (ModemStatus,
// WaitModemStatusChange), all at the same time. Open, Close and moves happen while no other thread
// uses the device.
#include <atomic>
#include <cstddef>
#include <string>

#include "platform/rtl/UniqueFd.h"
#include "platform/serial/LineSettings.h"
#include "platform/serial/ModemLines.h"
#include "platform/serial/SerialResult.h"
#include "platform/serial/UucpLock.h"

namespace serial {

struct OpenResult;

class SerialDevice {
 public:
  SerialDevice() = default;  // not open
  ~SerialDevice() { Close(); }
  SerialDevice(SerialDevice&& other) noexcept;
  SerialDevice& operator=(SerialDevice&& other) noexcept;
  SerialDevice(const SerialDevice&) = delete;
  SerialDevice& operator=(const SerialDevice&) = delete;

  // Opens path with settings. Outcomes: InvalidArgument (a setting out of range, a path that is not
  // a terminal device), Busy ("/dev/ttyUSB0 is locked by process 1234", or in use without a lock
  // file), NotSupported (the device refused the rate), SystemError ("/dev/ttyS1: Permission
  // denied"). Pending input and output are discarded once the line is set up.
  static OpenResult Open(const std::string& path, const LineSettings& settings);
  void Close();

  bool IsOpen() const { return fd_.IsOpen(); }
  int Fd() const { return fd_.Get(); }
  const std::string& Path() const { return path_; }
  bool HungUp() const { return hungUp_.load(); }

  IoResult Read(void* buffer, size_t size);
  IoResult Write(const void* data, size_t size);
  SerialResult WaitReadable(int wakeFd, int timeoutMs);
  SerialResult WaitWritable(int wakeFd, int timeoutMs);

  // Bytes written and not yet sent, as the device reports them (TIOCOUTQ); 0 where it reports none (a
  // pseudo-terminal, whose other side holds what it has not read) or the device is not open.
  size_t OutputQueued() const;

  // Discard what was received and not read / what was written and not yet sent (tcflush).
  SerialResult PurgeInput();
  SerialResult PurgeOutput();

  ModemStatusResult ModemStatus() const;
  ModemStatusResult WaitModemStatusChange(const ModemLines& since, int wakeFd, int timeoutMs) const;

 private:
  SerialResult NotOpen() const;
  SerialResult LineGone();
  bool PeerHungUp() const;
  SerialResult WaitFor(short events, int wakeFd, int timeoutMs);

  rtl::UniqueFd fd_;
  std::string path_;
  UucpLock lock_;
  bool exclusive_ = false;  // TIOCEXCL is ours to clear
  std::atomic<bool> hungUp_ = false;
};

struct OpenResult : SerialResult {
  SerialDevice device;  // open exactly when ok()
};

}  // namespace serial
