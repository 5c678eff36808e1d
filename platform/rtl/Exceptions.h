#pragma once
/// \file
/// The exception classes of the platform layer. Only the platform raises them; the modem library
/// turns failures into results.
#include <exception>
#include <string>

namespace rtl {

/// The base of the platform's exceptions: a message.
class Exception : public std::exception {
 public:
  /// An exception with that message.
  explicit Exception(std::string Message) : message_(std::move(Message)) {}
  /// The message.
  const std::string& Message() const noexcept { return message_; }
  /// The message, for std::exception.
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

/// A value that does not fit what it is converted to or formatted as.
class EConvertError : public Exception {
  using Exception::Exception;
};
/// A number or index outside its range.
class ERangeError : public Exception {
  using Exception::Exception;
};
/// A virtual operation that has no body in the class it was called on.
class EAbstractError : public Exception {
  using Exception::Exception;
};
/// TPersistent::Assign between two objects that cannot be copied into each other.
class EAssignError : public EConvertError {
  using EConvertError::EConvertError;
};
/// The base of the stream errors.
class EStreamError : public Exception {
  using Exception::Exception;
};
/// A file that cannot be opened ("Cannot open file "x". reason").
class EFOpenError : public EStreamError {
  using EStreamError::EStreamError;
};
/// A file that cannot be created ("Cannot create file "x". reason").
class EFCreateError : public EStreamError {
  using EStreamError::EStreamError;
};
/// ReadBuffer got fewer bytes than it asked for.
class EReadError : public EStreamError {
  using EStreamError::EStreamError;
};
/// WriteBuffer wrote fewer bytes than it was given.
class EWriteError : public EStreamError {
  using EStreamError::EStreamError;
};

}  // namespace rtl
