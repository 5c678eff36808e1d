#pragma once
// The text of the progress bars of play and record.
#include <cstdint>
#include <string>
#include <string_view>

namespace vmodem {

// "play     [##########..........]  50%"; Percent is clamped to 0 to 100.
std::string PercentBar(std::string_view Label, int32_t Percent);
// "record   [####................] 0:12 / 1:00" against a limit, "record   0:12" without one (0).
std::string TimeBar(std::string_view Label, int32_t DoneMs, int32_t LimitMs);
// "1:05.3": minutes, seconds and tenths.
std::string PlayingTime(int32_t Ms);

}  // namespace vmodem
