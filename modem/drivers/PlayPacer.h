#pragma once
// TPlayPacer: how far a play is ahead of the line. The modem takes voice data at the byte rate of its
// compression; whatever was written beyond that since the first write waits somewhere on the way (the
// port's send buffer, the device's queue, the modem's own buffer), to be heard later. A play that keeps
// this at a fraction of a second is stopped within that fraction and ends as soon as its data does.
//
// The estimate is the bytes written against the clock. Where the port can tell how much it still
// holds (its send buffer, and the device's queue where the device reports it), the larger of the two
// counts: a modem that takes data more slowly than its rate (flow control) shows there.
#include <algorithm>
#include <chrono>
#include <cstdint>

namespace modem {

class TPlayPacer {
 public:
  // BytesPerSecond of at least 1.
  explicit TPlayPacer(int64_t BytesPerSecond) : rate_(std::max<int64_t>(BytesPerSecond, 1)) {}

  // Count bytes went to the port; the clock starts with the first of them.
  void Wrote(int32_t Count) {
    if (written_ == 0) start_ = Clock::now();
    written_ += Count;
  }

  // Milliseconds of data ahead of the line; QueuedBytes is what the port says it still holds.
  uint32_t AheadMs(int64_t QueuedBytes) const {
    if (written_ == 0) return 0;
    const int64_t elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
    const int64_t byClock = written_ * 1000 / rate_ - elapsedMs;
    const int64_t byPort = QueuedBytes * 1000 / rate_;
    return static_cast<uint32_t>(std::clamp<int64_t>(std::max(byClock, byPort), 0, UINT32_MAX));
  }

  // The milliseconds Count bytes last on the line.
  uint32_t DurationMs(int64_t Count) const { return static_cast<uint32_t>(Count * 1000 / rate_); }

 private:
  using Clock = std::chrono::steady_clock;

  int64_t rate_;
  int64_t written_ = 0;
  Clock::time_point start_{};
};

}  // namespace modem
