#pragma once
// Reading an RMD file's header (RmdFile.cpp).
#include <cstdint>
#include <span>
#include <string>

#include "modem/voice/VoiceFormat.h"

namespace modem::voice {

struct TRmdContent {
  const TVoiceFormatInfo* Format = nullptr;
  int32_t SampleRate = 0;
};

// The format and rate an RMD header names. Throws EVoiceFileError naming the offset of the fault.
TRmdContent ParseRmdHeader(const std::string& FileName, std::span<const uint8_t> Header);
// Throws EVoiceFileError when an RMD header cannot carry SampleRate.
void CheckRmdRate(const std::string& FileName, int32_t SampleRate);

}  // namespace modem::voice
