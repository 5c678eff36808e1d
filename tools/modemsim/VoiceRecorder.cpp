/*
 * Turns elapsed time into a count of source bytes to hand out, with DLE framing applied after
 * counting, so that doubled DLEs do not affect the pace.
 */
#include "tools/modemsim/VoiceRecorder.h"

#include "tools/modemsim/DleFraming.h"

#include <algorithm>

namespace modemsim {

VoiceRecorder::VoiceRecorder(RecordSource& source, int bytesPerSecond, TimePoint start)
    : source_(source), bytesPerSecond_(std::max(bytesPerSecond, 1)), start_(start) {}

std::string VoiceRecorder::TakeDue(TimePoint now) {
  const auto elapsed = std::chrono::duration_cast<Milliseconds>(now - start_).count();
  const auto due =
      static_cast<uint64_t>(std::max<int64_t>(elapsed, 0)) * static_cast<uint64_t>(bytesPerSecond_) / 1000;
  const auto perSecond = static_cast<uint64_t>(bytesPerSecond_);
  // A host that stalled gets no more than a second's worth of catching up.
  if (due > sent_ + perSecond) sent_ = due - perSecond;
  // At 8000 bytes per second a 3 s stall makes 24000 due: sent_ jumps to 16000, then each call
  // takes at most 801.
  const uint64_t count = std::min(due - std::min(due, sent_), perSecond / 10 + 1);
  sent_ += count;
  return StuffDle(source_.Next(count));
}

}  // namespace modemsim
