/*
 * Checks the tables that give event codes and last-error codes their names: no row is without a
 * name, no name occurs twice in a set, and looking up a code that has no row yields an empty
 * string.
 */
#include "modem/engine/Codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

using namespace modem;

TEST(Codes, EachSetNamesEveryCodeOnceAndDistinctly) {
  for (const auto codes : {EventCodes(), LastErrorCodes()}) {
    std::set<std::string_view> names;
    for (const TCodeName& row : codes) {
      EXPECT_FALSE(row.Name.empty()) << row.Code;
      // insert reports false in second when the name is already there, which is how a duplicate
      // shows.
      EXPECT_TRUE(names.insert(row.Name).second) << row.Name;
    }
  }
}

TEST(Codes, NamesByCode) {
  const std::pair<int32_t, std::string_view> events[] = {
      {evDLEDollar, "DLE $"},
      {evBusy, "busy"},
      {evDTMF, "DTMF"},
      {evDLEV, "DLE V"},
      {evTimeLimit, "time limit"},
      {evStopRequest, "stop request"},
      {0x200C, ""},
      {0x2016, ""},
      {0x4000, ""},
      {-1, ""},
  };
  for (const auto& [code, name] : events) EXPECT_EQ(EventName(code), name) << code;
  EXPECT_EQ(LastErrorName(leNone), "no failure recorded");
  EXPECT_EQ(LastErrorName(leUnknownDevice), "unknown output device");
  EXPECT_EQ(LastErrorName(leCancelled), "the application gave the wait up");
  EXPECT_EQ(LastErrorName(leNotStopped), "the modem did not stop when asked");
  // The unused numbers include gaps between error codes, so a lookup can't treat the code as a
  // plain index into the rows.
  for (const int32_t unused : {3, 8, 12, 22, -1}) EXPECT_EQ(LastErrorName(unused), "") << unused;
}
