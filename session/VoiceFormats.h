#pragma once
// The voice format of a session's play and record as the driver settled it, and the memory of the
// last settling (TModemSession's SelectVoiceFormat, ProfileVoiceFormat; VoiceFormats.cpp).
#include <cstdint>

namespace session {

// The voice format as the driver settled it, the input of DataLengthToTime.
struct TVoiceFormat {
  int32_t Compression = 0;
  int32_t SampleRate = 0;
  int32_t BitsPerSample = 0;
};

struct TSettledFormat {
  int32_t AskedCompression;
  int32_t AskedSampleRate;
  TVoiceFormat Format;  // what the driver settled on
  // Asking again for what was asked, or for what was settled, settles on the same.
  bool Answers(int32_t Compression, int32_t SampleRate) const {
    return (Compression == AskedCompression && SampleRate == AskedSampleRate) ||
           (Compression == Format.Compression && SampleRate == Format.SampleRate);
  }
};

}  // namespace session
