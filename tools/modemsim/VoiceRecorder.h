#pragma once
// Paces a recording: the data becomes due at the modem's byte rate from the moment recording started,
// and is handed out framed (DLEs doubled).
#include "tools/modemsim/Clock.h"
#include "tools/modemsim/RecordSource.h"

#include <cstdint>
#include <string>

namespace modemsim {

class VoiceRecorder {
 public:
  VoiceRecorder(RecordSource& source, int bytesPerSecond, TimePoint start);

  // The framed data due by now. When the host has not kept up, at most a tenth of a second's worth at a
  // time, and never more than a second behind.
  std::string TakeDue(TimePoint now);
  uint64_t DataBytes() const { return sent_; }
  int BytesPerSecond() const { return bytesPerSecond_; }

 private:
  RecordSource& source_;
  int bytesPerSecond_;
  TimePoint start_;
  uint64_t sent_ = 0;
};

}  // namespace modemsim
