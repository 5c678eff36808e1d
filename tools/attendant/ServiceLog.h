#pragma once
// The attendant's log: one line each on standard error, with the <N> priority prefix that journald
// reads (sd-daemon), control characters written as \xHH so no line breaks or drives a terminal.
//
// Threads: any thread; lines are written whole, one at a time.
#include <string_view>

namespace attendant {

enum class TPriority { Error = 3, Warning = 4, Notice = 5, Info = 6, Debug = 7 };

void Log(TPriority Priority, std::string_view Text);

}  // namespace attendant
