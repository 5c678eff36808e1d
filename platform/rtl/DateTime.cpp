/*
 * Converts between calendar dates and a TDateTime, a double that counts days from 1899-12-30 with
 * the time of day as its fraction. EncodeDateTime and Now build such values through DaysFromCivil.
 * FormatDateTime goes the other way: Decode splits the value into parts, using CivilFromDays for
 * the date, and the pattern is then walked one run of equal letters at a time. Day numbers inside
 * the two calendar helpers count from 1970-01-01, and kUnixEpochDays shifts between the two
 * origins.
 */
#include "platform/rtl/DateTime.h"

#include <sys/time.h>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace rtl {
namespace {

// Days between 1899-12-30 and 1970-01-01.
constexpr int64_t kUnixEpochDays = 25569;

// Howard Hinnant's days-from-civil and its inverse (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t Y, unsigned M, unsigned D) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  Y -= M <= 2;
  // Rounds down for negative years too, so yoe stays within 0 to 399.
  const int64_t era = (Y >= 0 ? Y : Y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(Y - era * 400);
  // Day of the March-based year. For 1970-01-01 it is (153 * 10 + 2) / 5 + 0 = 306; with era 4 and
  // yoe 369 the function returns 0.
  const unsigned doy = (153 * (M + (M > 2 ? -3 : 9)) + 2) / 5 + D - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int64_t Year;
  unsigned Month, Day;
};

Civil CivilFromDays(int64_t Z) {
  Z += 719468;
  const int64_t era = (Z >= 0 ? Z : Z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(Z - era * 146097);
  // Takes the leap days out of the day count before dividing by 365, so the last day of a leap
  // year does not spill into the next.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March as 0: day 306 gives 1532 / 153 = 10, which is January, and d becomes
  // 1. January and February then add one to the year.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

struct Parts {
  int64_t Year;
  unsigned Month, Day, Weekday, Hour, Minute, Second, Msec;
};

Parts Decode(TDateTime Value) {
  // Rounding to whole milliseconds before splitting lets a time just short of midnight carry into
  // the next day instead of showing 1000 milliseconds.
  const int64_t totalMs = static_cast<int64_t>(std::llround(Value * 86400000.0));
  int64_t days = totalMs / 86400000;
  int64_t ms = totalMs % 86400000;
  // Division truncates toward zero, so negative values borrow a day: -0.25 becomes 1899-12-29
  // 18:00, matching how EncodeDateTime adds the time to the day number.
  if (ms < 0) {
    ms += 86400000;
    --days;
  }
  const Civil c = CivilFromDays(days - kUnixEpochDays);
  // 1970-01-01 was a Thursday; weekday 0 is Sunday.
  const int64_t unixDays = days - kUnixEpochDays;
  // Adding 7 keeps the remainder positive before 1970: day -1 gives (-1 + 7 + 4) % 7 = 3,
  // Wednesday.
  const unsigned weekday = static_cast<unsigned>(((unixDays % 7) + 7 + 4) % 7);
  return {c.Year,
          c.Month,
          c.Day,
          weekday,
          static_cast<unsigned>(ms / 3600000),
          static_cast<unsigned>(ms / 60000 % 60),
          static_cast<unsigned>(ms / 1000 % 60),
          static_cast<unsigned>(ms % 1000)};
}

constexpr const char* kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kLongMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kLongDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

void AppendNumber(std::string& Out, int64_t Value, int Digits) {
  std::string s = std::to_string(Value);
  // Pads but never cuts: 7 in two digits is 07, while 123 stays 123.
  if (static_cast<int>(s.size()) < Digits) s.insert(0, static_cast<size_t>(Digits) - s.size(), '0');
  Out += s;
}

char Lower(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C + 32) : C; }

}  // namespace

TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Minute, int Second, int Msec) {
  const int64_t days =
      DaysFromCivil(Year, static_cast<unsigned>(Month), static_cast<unsigned>(Day)) + kUnixEpochDays;
  // The time is not range-checked, so hour 24 lands on the next day's midnight. 1970-01-01 06:00
  // gives 25569.25.
  const double fraction = (Hour * 3600000.0 + Minute * 60000.0 + Second * 1000.0 + Msec) / 86400000.0;
  return static_cast<double>(days) + fraction;
}

TDateTime Now() {
  timeval tv{};
  ::gettimeofday(&tv, nullptr);
  const time_t seconds = tv.tv_sec;
  std::tm local{};
  ::localtime_r(&seconds, &local);
  // The result is local time. tm_year counts from 1900 and tm_mon from 0, and microseconds are cut
  // to milliseconds, so 999999 gives 999.
  return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec, static_cast<int>(tv.tv_usec / 1000));
}

std::string FormatDateTime(std::string_view Format, TDateTime Value) {
  const Parts p = Decode(Value);
  std::string out;
  // In "yyyy-mm-dd hh:mm" the first "mm" is the month and the second the minutes.
  bool afterHour = false;  // "mm" right after an hour means minutes
  size_t i = 0;
  while (i < Format.size()) {
    const char c = Format[i];
    const char lc = Lower(c);
    if (c == '"' || c == '\'') {
      const size_t end = Format.find(c, i + 1);
      const size_t stop = end == std::string_view::npos ? Format.size() : end;
      // Quoted text is copied without its quotes and leaves afterHour alone. A quote that is never
      // closed takes the rest of the format.
      out.append(Format.substr(i + 1, stop - i - 1));
      i = end == std::string_view::npos ? Format.size() : end + 1;
      continue;
    }
    size_t run = 1;
    while (i + run < Format.size() && Lower(Format[i + run]) == lc) ++run;
    switch (lc) {
      case 'y':
        if (run <= 2)
          AppendNumber(out, p.Year % 100, 2);
        else
          AppendNumber(out, p.Year, 4);
        afterHour = false;
        break;
      case 'm':
        // Only one or two letters can mean minutes; "mmm" after an hour is still a month name.
        if (afterHour && run <= 2)
          AppendNumber(out, p.Minute, static_cast<int>(run));
        else if (run <= 2)
          AppendNumber(out, p.Month, static_cast<int>(run));
        else
          out += run == 3 ? kShortMonths[p.Month - 1] : kLongMonths[p.Month - 1];
        // The hour's claim is used up, so another "mm" means the month again.
        afterHour = false;
        break;
      case 'd':
        if (run <= 2)
          AppendNumber(out, p.Day, static_cast<int>(run));
        else
          out += run == 3 ? kShortDays[p.Weekday] : kLongDays[p.Weekday];
        afterHour = false;
        break;
      case 'h':
        AppendNumber(out, p.Hour, run >= 2 ? 2 : 1);
        afterHour = true;
        break;
      case 'n':
        AppendNumber(out, p.Minute, run >= 2 ? 2 : 1);
        afterHour = false;
        break;
      case 's':
        AppendNumber(out, p.Second, run >= 2 ? 2 : 1);
        afterHour = false;
        break;
      case 'z':
        AppendNumber(out, p.Msec, run >= 3 ? 3 : 1);
        afterHour = false;
        break;
      default:
        // Separators keep an hour's claim on a following "mm" ("hh:mm").
        out.append(Format.substr(i, run));
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace rtl
