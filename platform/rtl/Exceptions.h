#pragma once
// The exception classes of the platform layer. Only the platform raises them; the modem library
// turns failures into results.
#include <exception>
#include <string>

namespace rtl {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A value that does not fit what it is converted to or formatted as.
class EConvertError : public Exception {
  using Exception::Exception;
};
// A number or index outside its range.
class ERangeError : public Exception {
  using Exception::Exception;
};
// A virtual operation that has no body in the class it was called on.
class EAbstractError : public Exception {
  using Exception::Exception;
};
// TPersistent::Assign between two objects that cannot be copied into each other.
class EAssignError : public EConvertError {
  using EConvertError::EConvertError;
};
class EStreamError : public Exception {
  using Exception::Exception;
};
class EFOpenError : public EStreamError {
  using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError {
  using EStreamError::EStreamError;
};
class EReadError : public EStreamError {
  using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
  using EStreamError::EStreamError;
};

}  // namespace rtl
