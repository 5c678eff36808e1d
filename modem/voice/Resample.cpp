// Sample-rate conversion through libsamplerate.
#include <samplerate.h>

#include <stdexcept>

#include "modem/voice/VoiceFiles.h"

namespace modem::voice {

TSound Resample(const TSound& Sound, int32_t SampleRate) {
  // An empty sound just takes the new rate. Both shortcuts come before the range check, so an
  // equal rate passes even outside the limits.
  if (SampleRate == Sound.SampleRate || Sound.Samples.empty()) return {Sound.Samples, SampleRate};
  if (SampleRate < MinSampleRate || SampleRate > MaxSampleRate || Sound.SampleRate < MinSampleRate ||
      Sound.SampleRate > MaxSampleRate)
    throw std::invalid_argument("sample rates are " + std::to_string(MinSampleRate) + " to " +
                                std::to_string(MaxSampleRate) + " Hz");
  std::vector<float> in(Sound.Samples.size());
  src_short_to_float_array(Sound.Samples.data(), in.data(), static_cast<int>(in.size()));
  const double ratio = static_cast<double>(SampleRate) / Sound.SampleRate;
  // The 16 extra frames leave room for rounding: 1000 samples from 8000 to 11025 Hz give 1378 + 16
  // = 1394.
  std::vector<float> out(static_cast<size_t>(static_cast<double>(in.size()) * ratio) + 16);
  SRC_DATA data{};
  data.data_in = in.data();
  data.input_frames = static_cast<long>(in.size());
  data.data_out = out.data();
  data.output_frames = static_cast<long>(out.size());
  data.src_ratio = ratio;
  // Converts the whole mono buffer in one call, so no converter state has to be kept.
  if (const int error = src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1); error != 0)
    throw std::runtime_error(std::string("resampling failed: ") + src_strerror(error));
  TSound result;
  result.SampleRate = SampleRate;
  // Uses the count the library actually produced, which leaves out the unused spare frames.
  result.Samples.resize(static_cast<size_t>(data.output_frames_gen));
  src_float_to_short_array(out.data(), result.Samples.data(), static_cast<int>(data.output_frames_gen));
  return result;
}

}  // namespace modem::voice
