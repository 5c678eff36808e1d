/*
 * Produces the bytes a recording sends and decides how many are due. RecordSource repeats stored
 * data or encodes generated samples, and RecordPacer asks it for as many bytes as the elapsed time
 * allows, then frames them. Restart belongs at the start of each recording, since position and
 * encoder state carry over from one Next call to the next.
 */
#include "tools/modemsim/RecordSource.h"

#include "tools/modemsim/DleFraming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace modemsim {
namespace {

constexpr double kToneLevel = 8000;
constexpr size_t kSamplesAtATime = 160;

}  // namespace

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

// The data, voice and frequency stay; only the place in them and the encoder start afresh.
void RecordSource::Restart(const modem::voice::TVoiceFormatInfo& format, int sampleRate) {
  sampleRate_ = sampleRate > 0 ? sampleRate : 8000;
  position_ = 0;
  encoder_ = modem::voice::CreateEncoder(format.Format);
  encoded_.clear();
  taken_ = 0;
}

int16_t RecordSource::NextSample() {
  const uint64_t at = position_++;
  if (!voice_.empty()) return at < voice_.size() ? voice_[at] : 0;
  // At 1000 Hz and 8000 samples a second a cycle takes 8 samples, and sample 2 is the peak of
  // 8000. Frequency 0 gives zeros.
  const double phase = 2 * std::numbers::pi * frequencyHz_ * static_cast<double>(at) / sampleRate_;
  return static_cast<int16_t>(std::lround(kToneLevel * std::sin(phase)));
}

std::string RecordSource::Next(size_t count) {
  if (!data_.empty()) {
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = data_[position_++ % data_.size()];
    return bytes;
  }
  if (!encoder_) Restart(modem::voice::FormatInfo(modem::voice::TVoiceFormat::Linear8U), sampleRate_);
  std::vector<int16_t> samples(kSamplesAtATime);
  // Encodes whole blocks until enough bytes wait beyond taken_; the surplus serves the next call.
  while (encoded_.size() - taken_ < count) {
    for (int16_t& s : samples) s = NextSample();
    encoder_->Encode(samples, encoded_);
  }
  std::string bytes(encoded_.begin() + static_cast<std::ptrdiff_t>(taken_),
                    encoded_.begin() + static_cast<std::ptrdiff_t>(taken_ + count));
  taken_ += count;
  // Dropping used bytes only now and then bounds the buffer without moving it on every call.
  if (taken_ > 65536) {
    encoded_.erase(encoded_.begin(), encoded_.begin() + static_cast<std::ptrdiff_t>(taken_));
    taken_ = 0;
  }
  return bytes;
}

RecordPacer::RecordPacer(RecordSource& source, int bytesPerSecond, TimePoint start)
    : source_(source), bytesPerSecond_(std::max(bytesPerSecond, 1)), start_(start) {}

std::string RecordPacer::TakeDue(TimePoint now) {
  const auto elapsed = std::chrono::duration_cast<Milliseconds>(now - start_).count();
  const auto due =
      static_cast<uint64_t>(std::max<int64_t>(elapsed, 0)) * static_cast<uint64_t>(bytesPerSecond_) / 1000;
  const auto perSecond = static_cast<uint64_t>(bytesPerSecond_);
  // A host that stalled gets no more than a second's worth of catching up.
  if (due > sent_ + perSecond) sent_ = due - perSecond;
  // At 8000 bytes a second with 400 sent, a call at 3 s finds 24000 due, moves sent_ to 16000 and
  // hands out 801 bytes. The + 1 keeps rates below 10 moving.
  const uint64_t count = std::min(due - std::min(due, sent_), perSecond / 10 + 1);
  sent_ += count;
  return StuffDle(source_.Next(count));
}

}  // namespace modemsim
