#pragma once
#include <cstdint>

namespace rtl {

// Milliseconds on the monotonic clock, wrapping after about 49.7 days. Measure elapsed time as an
// unsigned difference, GetTickCount() - Start, which stays right across the wrap.
uint32_t GetTickCount();
uint32_t TicksSince(uint32_t Start);

void Sleep(uint32_t Milliseconds);

}  // namespace rtl
