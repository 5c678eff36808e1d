/*
 * Checks date encoding and formatting against fixed values, with the day count starting at 30
 * December 1899.
 */
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

using rtl::EncodeDateTime;
using rtl::FormatDateTime;

TEST(DateTime, FormatTable) {
  const rtl::TDateTime t = EncodeDateTime(2026, 12, 17, 14, 5, 0);
  const rtl::TDateTime morning = EncodeDateTime(2027, 3, 4, 9, 7, 3, 45);
  struct Case {
    const char* Format;
    rtl::TDateTime Value;
    const char* Want;
  };
  // The same letters mean month or minute by position: "mm" after an hour field gives minutes,
  // even with quoted text between them. Single letters drop the leading zero, and 45 milliseconds
  // print as "045".
  const Case cases[] = {
      {"MM-DD-YYYY hh:mm:ss", t, "12-17-2026 14:05:00"},
      {"mm-dd-yyyy HH:MM:SS", t, "12-17-2026 14:05:00"},
      {"MM-DD-YYYY hh:mm:ss", morning, "03-04-2027 09:07:03"},
      {"d/m/yy h:n:s.zzz", morning, "4/3/27 9:7:3.045"},
      {"hh:nn", morning, "09:07"},
      {"ddd dd mmm yyyy", t, "Thu 17 Dec 2026"},
      {"dddd, mmmm d", t, "Thursday, December 17"},
      {"'at' hh 'mm' mm", morning, "at 09 mm 07"},
      {"yyyymmdd-hhnnss", morning, "20270304-090703"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.Format, c.Value), c.Want) << c.Format;
}

TEST(DateTime, EpochAndNow) {
  EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 30, 0, 0, 0), 0.0);
  // Two days after the epoch plus half a day for noon.
  EXPECT_DOUBLE_EQ(EncodeDateTime(1900, 1, 1, 12, 0, 0), 2.5);
  const rtl::TDateTime now = rtl::Now();
  EXPECT_GT(now, EncodeDateTime(2020, 1, 1, 0, 0, 0));
  EXPECT_EQ(FormatDateTime("MM-DD-YYYY hh:mm:ss", now).size(), 19u);
}
