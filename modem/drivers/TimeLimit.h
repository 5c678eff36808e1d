#pragma once
// TTimeLimit: a limit in milliseconds from the moment it is made, 0 for none, on the wrapping tick
// count (the elapsed time is an unsigned difference, right across the wrap).
#include <cstdint>

#include "platform/rtl/Ticks.h"

namespace modem {

class TTimeLimit {
 public:
  explicit TTimeLimit(uint32_t Milliseconds) : limit_(Milliseconds) {}

  // A limit given in seconds by a profile setting; 0 or less is none.
  static TTimeLimit Seconds(int32_t Value) {
    const uint64_t ms = Value > 0 ? static_cast<uint64_t>(Value) * 1000u : 0u;
    return TTimeLimit(ms < UINT32_MAX ? static_cast<uint32_t>(ms) : UINT32_MAX);
  }

  bool Reached() const { return limit_ != 0 && rtl::TicksSince(start_) >= limit_; }

 private:
  uint32_t limit_;
  uint32_t start_ = rtl::GetTickCount();
};

}  // namespace modem
