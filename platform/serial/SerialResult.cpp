/*
 * Builds the failure results of the serial layer and gives its statuses printable names.
 */
#include "platform/serial/SerialResult.h"

#include <system_error>

namespace serial {

const char* StatusName(SerialStatus status) {
  switch (status) {
    case SerialStatus::Ok:
      return "Ok";
    case SerialStatus::InvalidArgument:
      return "InvalidArgument";
    case SerialStatus::Busy:
      return "Busy";
    case SerialStatus::HangUp:
      return "HangUp";
    case SerialStatus::Timeout:
      return "Timeout";
    case SerialStatus::Woken:
      return "Woken";
    case SerialStatus::NotSupported:
      return "NotSupported";
    case SerialStatus::SystemError:
      return "SystemError";
  }
  // Reached only by a value outside the enumerators; a new enumerator needs its own case above.
  return "?";
}

SerialResult Failure(SerialStatus status, std::string message) { return {status, std::move(message)}; }

// Pass errno before another call can change it; generic_category reads it as a POSIX code.
SerialResult SystemFailure(const std::string& subject, int error) {
  return {SerialStatus::SystemError,
          subject + ": " + std::error_code(error, std::generic_category()).message()};
}

}  // namespace serial
