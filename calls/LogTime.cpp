/*
 * Checks a typed date or time by its length and then field by field, and builds the log's form
 * from slices of the input, so that a 'T' comes out as a blank.
 */
#include "calls/LogTime.h"

namespace calls {
namespace {

// The number of Count digits at Text[At], or -1.
int Digits(std::string_view Text, size_t At, size_t Count) {
  if (At + Count > Text.size()) return -1;
  int value = 0;
  for (size_t i = At; i < At + Count; ++i) {
    if (Text[i] < '0' || Text[i] > '9') return -1;
    value = value * 10 + (Text[i] - '0');
  }
  return value;
}

// Month must be 1 to 12, which the caller checks first. Century years are leap only when 400
// divides them: 2000 is, 2100 is not.
int DaysInMonth(int Year, int Month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
  return Month == 2 && leap ? 29 : kDays[Month - 1];
}

}  // namespace

std::optional<std::string> LogTimeFromIso(std::string_view Text) {
  // Only these three lengths pass, which keeps the fixed indexes below inside Text.
  if (Text.size() != 10 && Text.size() != 16 && Text.size() != 19) return std::nullopt;
  // Digits gives -1 for a non-digit, which the range checks refuse.
  const int year = Digits(Text, 0, 4), month = Digits(Text, 5, 2), day = Digits(Text, 8, 2);
  if (year < 1 || Text[4] != '-' || Text[7] != '-' || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month))
    return std::nullopt;
  std::string time(Text.substr(0, 10));
  if (Text.size() == 10) return time;
  if (Text[10] != 'T' && Text[10] != ' ') return std::nullopt;
  const int hour = Digits(Text, 11, 2), minute = Digits(Text, 14, 2);
  if (hour < 0 || hour > 23 || Text[13] != ':' || minute < 0 || minute > 59) return std::nullopt;
  time += " " + std::string(Text.substr(11, 5));
  if (Text.size() == 16) return time;
  const int second = Digits(Text, 17, 2);
  if (Text[16] != ':' || second < 0 || second > 59) return std::nullopt;
  return time + std::string(Text.substr(16, 3));
}

}  // namespace calls
