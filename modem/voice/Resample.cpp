// Sample-rate conversion through libsamplerate, block by block. A large step down (to less than 1/2.5
// of the rate) first goes through our filters: a short one that takes every Factor-th sample, so that
// at least 2.5 times the output's rate remain, then a low-pass that leaves nothing above the output's
// band. libsamplerate's linear interpolation does the rest: on sound oversampled that far its droop and
// images stay small (about -0.5 dB and -30 dB at the top of the band). Sinc interpolation of the whole
// step costs several times what sox takes.
#include <samplerate.h>

#include <stdexcept>

#include "modem/voice/Decimator.h"
#include "modem/voice/SoundStreams.h"
#include "modem/voice/VoiceError.h"

namespace modem::voice {
namespace {

// The share of the output's band that the filters keep whole.
constexpr double kPassband = 0.8;
// What the filters leave for the linear interpolation, in output rates.
constexpr double kOversampling = 2.5;

struct TSrcDelete {
  void operator()(SRC_STATE* S) const { src_delete(S); }
};

class TResampledReader final : public TSoundReader {
 public:
  TResampledReader(std::unique_ptr<TSoundReader> Source, int32_t SampleRate)
      : source_(std::move(Source)), rate_(SampleRate) {
    const double from = source_->SampleRate();
    const auto factor = static_cast<size_t>(from / (kOversampling * SampleRate));
    ratio_ = SampleRate / from;
    if (factor >= 1) {
      const double band = 0.5 * SampleRate;  // the output's half rate, in Hz
      const double middle = from / static_cast<double>(factor);
      // Taking every Factor-th sample folds only what lies above Middle - Band into the band.
      if (factor >= 2)
        filters_.push_back(
            std::make_unique<TDecimator>(factor, kPassband * band / from, (middle - band) / from));
      filters_.push_back(std::make_unique<TDecimator>(1, kPassband * band / middle, band / middle));
      ratio_ *= static_cast<double>(factor);
    }
    int error = 0;
    state_.reset(src_new(filters_.empty() ? SRC_SINC_FASTEST : SRC_LINEAR, 1, &error));
    if (!state_) throw std::runtime_error(std::string("resampling failed: ") + src_strerror(error));
  }
  int32_t SampleRate() const override { return rate_; }
  int64_t Length() const override {
    return static_cast<int64_t>(static_cast<double>(source_->Length()) * rate_ / source_->SampleRate());
  }
  bool Next(std::vector<int16_t>& Block) override {
    Block.clear();
    while (Block.empty() && !ended_) {
      ended_ = !source_->NextFloat(floats_);
      for (const std::unique_ptr<TDecimator>& filter : filters_) {
        filtered_.clear();
        filter->Process(floats_, filtered_);
        floats_.swap(filtered_);
      }
      Convert(floats_, Block);
    }
    return !Block.empty();
  }

 private:
  // Runs libsamplerate over In (the last of the input when ended_), appending to Block.
  void Convert(const std::vector<float>& In, std::vector<int16_t>& Block) {
    out_.resize(static_cast<size_t>(static_cast<double>(In.size()) * ratio_) + 256);
    SRC_DATA data{};
    data.data_in = In.data();
    data.input_frames = static_cast<long>(In.size());
    data.src_ratio = ratio_;
    data.end_of_input = ended_ ? 1 : 0;
    for (;;) {
      data.data_out = out_.data();
      data.output_frames = static_cast<long>(out_.size());
      if (const int error = src_process(state_.get(), &data); error != 0)
        throw std::runtime_error(std::string("resampling failed: ") + src_strerror(error));
      const size_t old = Block.size();
      Block.resize(old + static_cast<size_t>(data.output_frames_gen));
      src_float_to_short_array(out_.data(), Block.data() + old, static_cast<int>(data.output_frames_gen));
      data.data_in += data.input_frames_used;
      data.input_frames -= data.input_frames_used;
      if (data.input_frames == 0 && (!ended_ || data.output_frames_gen == 0)) break;
    }
  }

  std::unique_ptr<TSoundReader> source_;
  int32_t rate_;
  double ratio_ = 1;
  std::vector<std::unique_ptr<TDecimator>> filters_;
  std::unique_ptr<SRC_STATE, TSrcDelete> state_;
  bool ended_ = false;
  std::vector<float> floats_, filtered_, out_;
};

// A sound in memory as a reader, for the whole-sound functions.
class TSoundInMemory final : public TSoundReader {
 public:
  explicit TSoundInMemory(const TSound& Sound) : sound_(Sound) {}
  int32_t SampleRate() const override { return sound_.SampleRate; }
  int64_t Length() const override { return static_cast<int64_t>(sound_.Samples.size()); }
  bool Next(std::vector<int16_t>& Block) override {
    const size_t n = std::min(kSoundBlock, sound_.Samples.size() - at_);
    Block.assign(sound_.Samples.begin() + static_cast<std::ptrdiff_t>(at_),
                 sound_.Samples.begin() + static_cast<std::ptrdiff_t>(at_ + n));
    at_ += n;
    return n > 0;
  }

 private:
  const TSound& sound_;
  size_t at_ = 0;
};

void CheckRates(int32_t From, int32_t To) {
  if (To < kMinSampleRate || To > kMaxSampleRate || From < kMinSampleRate || From > kMaxSampleRate)
    throw std::invalid_argument("sample rates are " + std::to_string(kMinSampleRate) + " to " +
                                std::to_string(kMaxSampleRate) + " Hz");
}

}  // namespace

bool TSoundReader::NextFloat(std::vector<float>& Block) {
  std::vector<int16_t> samples;
  const bool more = Next(samples);
  Block.resize(samples.size());
  src_short_to_float_array(samples.data(), Block.data(), static_cast<int>(samples.size()));
  return more;
}

std::unique_ptr<TSoundReader> Resampled(std::unique_ptr<TSoundReader> Source, int32_t SampleRate) {
  if (Source->SampleRate() == SampleRate) return Source;
  CheckRates(Source->SampleRate(), SampleRate);
  return std::make_unique<TResampledReader>(std::move(Source), SampleRate);
}

TSound Resample(const TSound& Sound, int32_t SampleRate) {
  if (SampleRate == Sound.SampleRate || Sound.Samples.empty()) return {Sound.Samples, SampleRate};
  CheckRates(Sound.SampleRate, SampleRate);
  TResampledReader reader(std::make_unique<TSoundInMemory>(Sound), SampleRate);
  TSound result;
  result.SampleRate = SampleRate;
  std::vector<int16_t> block;
  while (reader.Next(block)) result.Samples.insert(result.Samples.end(), block.begin(), block.end());
  return result;
}

}  // namespace modem::voice
