#pragma once
// TTimeLimit: a limit in milliseconds from the moment it is made, 0 for none. It counts as the tick
// count does (whole milliseconds of the monotonic clock, rtl::GetTickCount), but it holds its deadline
// on that clock instead of the start, so that a check is one clock reading and one comparison. The
// stream loops check once per chunk, not per byte.
#include <algorithm>
#include <chrono>
#include <cstdint>

namespace modem {

class TTimeLimit {
 public:
  explicit TTimeLimit(uint32_t Milliseconds) : limit_(Milliseconds) {}

  // A limit given in seconds by a profile setting; 0 or less is none.
  static TTimeLimit Seconds(int32_t Value) {
    const uint64_t ms = Value > 0 ? static_cast<uint64_t>(Value) * 1000u : 0u;
    return TTimeLimit(ms < UINT32_MAX ? static_cast<uint32_t>(ms) : UINT32_MAX);
  }

  // Reached once the tick count has advanced by the limit since the start.
  bool Reached() const { return limit_ != 0 && Clock::now() >= deadline_; }

  // The milliseconds left until it is reached, rounded up (0 once reached); -1 for no limit, as the
  // waits take it.
  int32_t RemainingMs() const {
    if (limit_ == 0) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
  }

 private:
  using Clock = std::chrono::steady_clock;

  uint32_t limit_;
  Clock::time_point deadline_ =
      std::chrono::floor<std::chrono::milliseconds>(Clock::now()) + std::chrono::milliseconds(limit_);
};

}  // namespace modem
