#pragma once
// Date and time as a count of days since 30 December 1899, the fraction being the time of day.
#include <string>
#include <string_view>

namespace rtl {

using TDateTime = double;

TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Minute, int Second, int Msec = 0);
// The current local date and time.
TDateTime Now();

// Format letters, not case-sensitive: d dd ddd dddd, m mm mmm mmmm (minutes right after an hour),
// yy yyyy, h hh, n nn (minutes), s ss, z zzz; ':' and '/' print themselves; text in quotes is copied.
// Everything else is copied as it stands.
std::string FormatDateTime(std::string_view Format, TDateTime Value);

}  // namespace rtl
