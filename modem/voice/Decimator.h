#pragma once
// A low-pass filter (a Kaiser-windowed sinc) computed only for every Factor-th sample, which are the ones
// kept: a large step down in rate costs filters at the output's rate instead of libsamplerate's sinc at
// the input's.
#include <cstddef>
#include <vector>

namespace modem::voice {

class TDecimator {
 public:
  // Keeps frequencies below Passband and removes those above Stopband (both as shares of the input
  // rate); Factor 1 keeps every sample.
  TDecimator(size_t Factor, double Passband, double Stopband);
  // Appends the samples that In completes.
  void Process(const std::vector<float>& In, std::vector<float>& Out);

 private:
  size_t factor_;
  std::vector<float> taps_;
  std::vector<float> history_;  // the last taps-1 input samples, then the new ones
  size_t phase_ = 0;            // input samples until the next output
};

}  // namespace modem::voice
