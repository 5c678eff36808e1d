/*
 * Puts the what() text together once, in the base class, and keeps the bare parts beside it, so
 * that a caller can take the reason and offset of a data error into one naming the file.
 */
#include "modem/voice/VoiceError.h"

namespace modem::voice {

EVoiceDataError::EVoiceDataError(int64_t Offset, const std::string& Reason)
    : std::runtime_error("offset " + std::to_string(Offset) + ": " + Reason),
      offset_(Offset),
      reason_(Reason) {}

EVoiceFileError::EVoiceFileError(const std::string& FileName, const std::string& Reason)
    : std::runtime_error(FileName + ": " + Reason), fileName_(FileName) {}

EVoiceFileError::EVoiceFileError(const std::string& FileName, int64_t Offset, const std::string& Reason)
    : std::runtime_error(FileName + ": offset " + std::to_string(Offset) + ": " + Reason),
      fileName_(FileName),
      offset_(Offset) {}

}  // namespace modem::voice
