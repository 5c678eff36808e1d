#pragma once
// Where recorded voice data comes from: a file's bytes, repeated, or a generated tone as 8-bit unsigned
// PCM (128 is silence).
#include <cstdint>
#include <string>

namespace modemsim {

class RecordSource {
 public:
  static RecordSource FromData(std::string data);
  static RecordSource Tone(int frequencyHz);

  // Starts over, at the sample rate of the recording about to begin.
  void Restart(int sampleRate);
  std::string Next(size_t count);

 private:
  RecordSource() = default;

  std::string data_;
  int frequencyHz_ = 0;
  int sampleRate_ = 8000;
  uint64_t position_ = 0;
};

}  // namespace modemsim
