/*
 * Converts between calendar fields and a day number counted from 1899-12-30, whose fraction is the
 * time of day, and formats such a value by a pattern. EncodeDateTime builds the number from
 * fields, and Now feeds it the local clock. FormatDateTime goes the other way: Decode splits the
 * value once into fields, then the pattern is walked run by run of equal letters.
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
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end, where it shifts no other month.
  y -= m <= 2;
  // Rounds down for negative years too: -1 gives (-1 - 399) / 400 = -1, which keeps yoe within 0
  // to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year: 1 March gives 0, 1 January gives (153 * 10 + 2) / 5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Shifts day 0 to 1970-01-01. That date has era 4, yoe 369 and doe 135080, and 4 * 146097 +
  // 135080 - 719468 is 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int64_t year;
  unsigned month, day;
};

Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. For doe 135080 this is (135080 - 92 + 3 - 0) /
  // 365 = 369.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

struct Parts {
  int64_t year;
  unsigned month, day, weekday, hour, minute, second, msec;
};

Parts Decode(TDateTime value) {
  // Rounding to whole milliseconds comes before the split, so a value a hair under a full second
  // or midnight carries into all the fields instead of showing 59.
  const int64_t totalMs = static_cast<int64_t>(std::llround(value * 86400000.0));
  int64_t days = totalMs / 86400000;
  int64_t ms = totalMs % 86400000;
  // Division truncates toward zero, so a time before day 0 needs a borrow: -0.25 is -21600000 ms,
  // which becomes day -1 and 64800000 ms, 18:00 on 1899-12-29.
  if (ms < 0) {
    ms += 86400000;
    --days;
  }
  const Civil c = CivilFromDays(days - kUnixEpochDays);
  // 1970-01-01 was a Thursday; weekday 0 is Sunday.
  const int64_t unixDays = days - kUnixEpochDays;
  // Adding 7 keeps the remainder positive before the Thursday offset: day -1 gives (-1 + 7 + 4) %
  // 7 = 3, Wednesday.
  const unsigned weekday = static_cast<unsigned>(((unixDays % 7) + 7 + 4) % 7);
  return {c.year,
          c.month,
          c.day,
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

// Pads with zeros but cuts nothing: 7 in two digits is "07", 12 in one digit stays "12".
void AppendNumber(std::string& out, int64_t value, int digits) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
  out += s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

}  // namespace

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
  const int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDays;
  // The time fields are simply summed, so hour 24 lands on the next midnight. Noon on 2000-01-01
  // gives 36526.5.
  const double fraction = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
  return static_cast<double>(days) + fraction;
}

TDateTime Now() {
  timeval tv{};
  ::gettimeofday(&tv, nullptr);
  const time_t seconds = tv.tv_sec;
  std::tm local{};
  ::localtime_r(&seconds, &local);
  // tm counts years from 1900 and months from 0; microseconds are cut to whole milliseconds.
  return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec, static_cast<int>(tv.tv_usec / 1000));
}

// In "yyyy-mm-dd hh:mm" the first "mm" is the month and the second the minutes, because only the
// latter follows an hour.
std::string FormatDateTime(std::string_view format, TDateTime value) {
  const Parts p = Decode(value);
  std::string out;
  bool afterHour = false;  // "mm" right after an hour means minutes
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    const char lc = Lower(c);
    // Quoted text is copied without its quotes and not interpreted; an unclosed quote runs to the
    // end of the format.
    if (c == '"' || c == '\'') {
      const size_t end = format.find(c, i + 1);
      const size_t stop = end == std::string_view::npos ? format.size() : end;
      out.append(format.substr(i + 1, stop - i - 1));
      i = end == std::string_view::npos ? format.size() : end + 1;
      continue;
    }
    size_t run = 1;
    while (i + run < format.size() && Lower(format[i + run]) == lc) ++run;
    switch (lc) {
      case 'y':
        if (run <= 2)
          AppendNumber(out, p.year % 100, 2);
        else
          AppendNumber(out, p.year, 4);
        afterHour = false;
        break;
      case 'm':
        if (afterHour && run <= 2)
          AppendNumber(out, p.minute, static_cast<int>(run));
        else if (run <= 2)
          AppendNumber(out, p.month, static_cast<int>(run));
        else
          out += run == 3 ? kShortMonths[p.month - 1] : kLongMonths[p.month - 1];
        afterHour = false;
        break;
      case 'd':
        if (run <= 2)
          AppendNumber(out, p.day, static_cast<int>(run));
        else
          out += run == 3 ? kShortDays[p.weekday] : kLongDays[p.weekday];
        afterHour = false;
        break;
      case 'h':
        AppendNumber(out, p.hour, run >= 2 ? 2 : 1);
        afterHour = true;
        break;
      case 'n':
        AppendNumber(out, p.minute, run >= 2 ? 2 : 1);
        afterHour = false;
        break;
      case 's':
        AppendNumber(out, p.second, run >= 2 ? 2 : 1);
        afterHour = false;
        break;
      case 'z':
        // For 7 ms, "z" and "zz" give "7" and "zzz" gives "007".
        AppendNumber(out, p.msec, run >= 3 ? 3 : 1);
        afterHour = false;
        break;
      default:
        // Separators keep an hour's claim on a following "mm" ("hh:mm").
        out.append(format.substr(i, run));
        break;
    }
    // Skips the whole run, however long, so "hhh" prints the hour once.
    i += run;
  }
  return out;
}

}  // namespace rtl
