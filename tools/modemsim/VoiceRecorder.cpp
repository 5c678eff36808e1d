#include "tools/modemsim/VoiceRecorder.h"

#include "tools/modemsim/DleFraming.h"

#include <algorithm>

namespace modemsim {

VoiceRecorder::VoiceRecorder(RecordSource& source, int bytes_per_second, TimePoint start)
    : source_(source), bytes_per_second_(std::max(bytes_per_second, 1)), start_(start) {}

std::string VoiceRecorder::TakeDue(TimePoint now) {
  const auto elapsed = std::chrono::duration_cast<Milliseconds>(now - start_).count();
  const auto due =
      static_cast<uint64_t>(std::max<int64_t>(elapsed, 0)) * static_cast<uint64_t>(bytes_per_second_) / 1000;
  const auto per_second = static_cast<uint64_t>(bytes_per_second_);
  // A host that stalled gets no more than a second's worth of catching up.
  if (due > sent_ + per_second) sent_ = due - per_second;
  const uint64_t count = std::min(due - std::min(due, sent_), per_second / 10 + 1);
  sent_ += count;
  return StuffDle(source_.Next(count));
}

}  // namespace modemsim
