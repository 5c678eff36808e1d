#pragma once
/// \file
/// The failures of the voice-format library: data that does not decode, and files that cannot be read
/// or written. Messages name the file and the byte offset where the data went wrong.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace modem::voice {

/// Voice data that is not what its format says, at Offset bytes into the data.
class EVoiceDataError : public std::runtime_error {
 public:
  /// The error of data that went wrong at Offset for Reason ("offset N: REASON").
  EVoiceDataError(int64_t Offset, const std::string& Reason);
  /// The byte offset into the data.
  int64_t Offset() const noexcept { return offset_; }
  /// What is wrong there.
  const std::string& Reason() const noexcept { return reason_; }

 private:
  int64_t offset_;
  std::string reason_;
};

/// A file that cannot be opened, read, understood or written. what() is "FILE: REASON", or
/// "FILE: offset N: REASON" when the fault lies at byte N of the file.
class EVoiceFileError : public std::runtime_error {
 public:
  ///@{
  /// The error of FileName for Reason, at byte Offset of the file when given.
  EVoiceFileError(const std::string& FileName, const std::string& Reason);
  EVoiceFileError(const std::string& FileName, int64_t Offset, const std::string& Reason);
  ///@}
  /// The file's name.
  const std::string& FileName() const noexcept { return fileName_; }
  /// The byte of the file where the fault lies; -1 when the fault is not at a place in the file.
  int64_t Offset() const noexcept { return offset_; }

 private:
  std::string fileName_;
  int64_t offset_ = -1;
};

}  // namespace modem::voice
