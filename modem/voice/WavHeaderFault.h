#pragma once
// Where a WAV file that libsndfile refuses goes wrong: its RIFF header and chunks, walked by hand so that
// the error can name the offset.
#include <cstdint>
#include <string>

#include "modem/voice/FileAccess.h"

namespace modem::voice {

struct TWavFault {
  int64_t Offset = 0;  // with an empty Reason: that of the fmt chunk
  std::string Reason;  // empty: the header looks whole, the fault is in what it says
};

TWavFault FindWavHeaderFault(TInputFile& File);

}  // namespace modem::voice
