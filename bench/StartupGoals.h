#pragma once
// What both start-up benchmarks share: the goals against the bare Qt window, the time a program gets,
// and the median of their samples.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

inline constexpr double kStartTimeGoal = 1.2;
inline constexpr double kStartMemoryGoal = 1.3;
inline constexpr int kStartTimeoutMs = 30000;

inline double Median(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  const std::size_t n = Values.size();
  return n % 2 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2;
}

}  // namespace bench
