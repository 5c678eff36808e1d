#pragma once
// The outcomes of the serial layer: a closed set that tells a caller's mistake from a failure of the
// system, with a text for a person. For system failures the text is the system's own, after the
// device's name: "/dev/ttyS1: Permission denied". Nothing in this folder raises exceptions.
#include <cstddef>
#include <string>

namespace serial {

enum class SerialStatus {
  Ok,
  InvalidArgument,  // the caller's mistake: a setting out of range, a device that is not open
  Busy,             // another owner holds the device
  HangUp,           // the other side is gone: the line was hung up or the device removed
  Timeout,          // a wait ran out of time
  Woken,            // a wait was ended by its wake-up descriptor
  NotSupported,     // the device lacks the facility (no modem-status lines on a pseudo-terminal)
  SystemError,      // any other failure of the system
};

const char* StatusName(SerialStatus status);

struct SerialResult {
  SerialStatus status = SerialStatus::Ok;
  std::string message;  // empty for Ok

  bool Ok() const { return status == SerialStatus::Ok; }
  explicit operator bool() const { return Ok(); }
};

// A read or a write: count bytes moved when ok(); 0 means nothing could be moved just now.
struct IoResult : SerialResult {
  size_t count = 0;
};

SerialResult Failure(SerialStatus status, std::string message);
// subject ": " and the system's text for error (an errno value).
SerialResult SystemFailure(const std::string& subject, int error);

}  // namespace serial
