#include "tools/modemsim/RecordSource.h"

#include <cmath>
#include <numbers>

namespace modemsim {

RecordSource RecordSource::FromData(std::string data) {
  RecordSource source;
  source.data_ = std::move(data);
  return source;
}

RecordSource RecordSource::Tone(int frequencyHz) {
  RecordSource source;
  source.frequencyHz_ = frequencyHz;
  return source;
}

void RecordSource::Restart(int sampleRate) {
  sampleRate_ = sampleRate > 0 ? sampleRate : 8000;
  position_ = 0;
}

std::string RecordSource::Next(size_t count) {
  std::string bytes(count, '\0');
  for (char& byte : bytes) {
    if (!data_.empty()) {
      byte = data_[position_ % data_.size()];
    } else {
      const double phase = 2 * std::numbers::pi * frequencyHz_ * static_cast<double>(position_) / sampleRate_;
      byte = static_cast<char>(static_cast<uint8_t>(std::lround(128 + 127 * std::sin(phase))));
    }
    ++position_;
  }
  return bytes;
}

}  // namespace modemsim
