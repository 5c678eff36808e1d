#include "modem/voice/Decimator.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace modem::voice {
namespace {

// 60 dB of stopband attenuation: below what the 8-bit formats carry.
constexpr double kAttenuation = 60;

double KaiserBeta() { return 0.1102 * (kAttenuation - 8.7); }

// Four floats in one register, with the compiler's vector arithmetic.
using TFloat4 = float __attribute__((vector_size(16)));

TFloat4 Load(const float* At) {
  TFloat4 v;
  std::memcpy(&v, At, sizeof v);
  return v;
}

}  // namespace

TDecimator::TDecimator(size_t Factor, double Passband, double Stopband) : factor_(Factor) {
  const double width = Stopband - Passband;
  auto count = static_cast<size_t>(std::ceil((kAttenuation - 8) / (2.285 * 2 * std::numbers::pi * width)));
  count |= 1;
  const double cutoff = (Passband + Stopband) / 2;
  const double beta = KaiserBeta();
  const double middle = static_cast<double>(count - 1) / 2;
  taps_.resize(count);
  double sum = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) - middle;
    const double sinc =
        t == 0 ? 2 * cutoff : std::sin(2 * std::numbers::pi * cutoff * t) / (std::numbers::pi * t);
    const double r = t / middle;
    const double window = std::cyl_bessel_i(0.0, beta * std::sqrt(1 - r * r)) / std::cyl_bessel_i(0.0, beta);
    taps_[i] = static_cast<float>(sinc * window);
    sum += sinc * window;
  }
  for (float& tap : taps_) tap = static_cast<float>(tap / sum);
  // Zero taps up to a multiple of eight, for the sums of Process.
  taps_.resize((count + 7) / 8 * 8, 0.0f);
  history_.assign(taps_.size() - 1, 0.0f);
}

void TDecimator::Process(const std::vector<float>& In, std::vector<float>& Out) {
  const size_t kept = taps_.size() - 1;
  history_.insert(history_.end(), In.begin(), In.end());
  const size_t count = taps_.size();
  size_t at = phase_;  // the newest input of the next output, counted after the kept samples
  for (; at < In.size(); at += factor_) {
    const float* x = history_.data() + at;
    const float* taps = taps_.data();
    TFloat4 even{}, odd{};
    for (size_t i = 0; i < count; i += 8) {
      even += Load(taps + i) * Load(x + i);
      odd += Load(taps + i + 4) * Load(x + i + 4);
    }
    const TFloat4 sum = even + odd;
    Out.push_back(sum[0] + sum[1] + sum[2] + sum[3]);
  }
  phase_ = at - In.size();
  history_.erase(history_.begin(), history_.end() - static_cast<std::ptrdiff_t>(kept));
}

}  // namespace modem::voice
