/*
 * Builds the one-line texts of the progress displays from plain numbers, clamping out-of-range
 * input so a bar keeps its width.
 */
#include "tools/vmodem/ProgressBar.h"

#include <algorithm>

#include "platform/rtl/Format.h"

namespace vmodem {
namespace {

constexpr int32_t kBarWidth = 30;

std::string Bar(int64_t Done, int64_t Whole) {
  // The product is taken in 64 bits, so a large Done cannot overflow: 12000 of 60000 ms gives
  // 12000 * 30 / 60000 = 6 filled cells. A Whole of 0 gives an empty bar instead of a division by
  // zero.
  const int64_t filled = Whole > 0 ? std::clamp<int64_t>(Done * kBarWidth / Whole, 0, kBarWidth) : 0;
  return "[" + std::string(static_cast<size_t>(filled), '#') +
         std::string(static_cast<size_t>(kBarWidth - filled), '.') + "]";
}

std::string Label(std::string_view Text) { return rtl::Format("%-8s ", std::string(Text)); }

std::string Clock(int32_t Ms) {
  return rtl::Format("%d:%s", Ms / 60000, rtl::Format("%0.2d", Ms / 1000 % 60));
}

}  // namespace

std::string PercentBar(std::string_view Text, int32_t Percent) {
  const int32_t percent = std::clamp(Percent, 0, 100);
  return Label(Text) + Bar(percent, 100) + rtl::Format(" %3d%%", percent);
}

std::string TimeBar(std::string_view Text, int32_t DoneMs, int32_t LimitMs) {
  const int32_t done = std::max(DoneMs, 0);
  if (LimitMs <= 0) return Label(Text) + Clock(done);
  return Label(Text) + Bar(done, LimitMs) + " " + Clock(done) + " / " + Clock(LimitMs);
}

std::string PlayingTime(int32_t Ms) {
  // Tenths are cut, not rounded: 65390 ms gives 1:05.3.
  const int32_t ms = std::max(Ms, 0);
  return Clock(ms) + rtl::Format(".%d", ms / 100 % 10);
}

}  // namespace vmodem
