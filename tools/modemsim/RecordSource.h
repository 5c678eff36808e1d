#pragma once
// Where recorded voice data comes from: a file's bytes, repeated as they are, or sound encoded in the
// voice format the application selected: a generated tone, or the caller's voice from a WAV file
// (played once, then silence); and the pace at which it goes to the host.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modem/voice/VoiceCodec.h"
#include "modem/voice/VoiceFormat.h"
#include "tools/modemsim/Clock.h"

namespace modemsim {

class RecordSource {
 public:
  static RecordSource FromData(std::string data);
  static RecordSource Tone(int frequencyHz);

  // The caller's voice at 8000 samples a second, from the next recording on.
  void SetVoice(std::vector<int16_t> samples) { voice_ = std::move(samples); }

  // Starts over, in the format and at the sample rate of the recording about to begin.
  void Restart(const modem::voice::TVoiceFormatInfo& format, int sampleRate);
  std::string Next(size_t count);

 private:
  RecordSource() = default;
  int16_t NextSample();

  std::string data_;
  std::vector<int16_t> voice_;
  int frequencyHz_ = 0;
  int sampleRate_ = 8000;
  uint64_t position_ = 0;
  std::unique_ptr<modem::voice::TVoiceEncoder> encoder_;
  std::vector<uint8_t> encoded_;
  size_t taken_ = 0;
};

// Paces a recording: the data becomes due at the modem's byte rate from the moment recording started,
// and is handed out framed (DLEs doubled).
class RecordPacer {
 public:
  RecordPacer(RecordSource& source, int bytesPerSecond, TimePoint start);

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
