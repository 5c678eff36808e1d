#pragma once
// Date and time as a count of days since 30 December 1899, the fraction being the time of day.
#include <string>
#include <string_view>

namespace rtl {

using TDateTime = double;

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec = 0);
// The current local date and time.
TDateTime Now();

// Format letters, not case-sensitive: d dd ddd dddd, m mm mmm mmmm (minutes right after an hour),
// yy yyyy, h hh, n nn (minutes), s ss, z zzz; ':' and '/' print themselves; text in quotes is copied.
// Everything else is copied as it stands.
std::string FormatDateTime(std::string_view format, TDateTime value);

}  // namespace rtl
