#pragma once
// The one clock of the simulator: every delay and pace is measured on it.
#include <chrono>

namespace modemsim {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;
using Milliseconds = std::chrono::milliseconds;

}  // namespace modemsim
