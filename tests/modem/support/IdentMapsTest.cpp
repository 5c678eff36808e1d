/*
 * Exercises the lookups over a table of name and value rows, from name to value and from value to
 * name, and the enumeration that hands the names to a callback or a string list and returns their
 * count. Both lookups take the first matching row and otherwise return the caller's default. The
 * small tests share one constant table, while a fixture generates longer ones to probe the limit
 * of 256 rows.
 */
#include "modem/support/IdentMaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using modem::EnumIdentNames;
using modem::IdentToIntDef;
using modem::IntToIdentDef;
using modem::TIdentMapEntry;

// Repeated names (in another case) and repeated values, to see that the first row wins.
const TIdentMapEntry kDevices[] = {
    {2, "Dialup Line"},   {4, "Microphone"}, {5, "Speaker"}, {7, "dialup line"},
    {5, "Other Speaker"}, {-1, "[x]"},       {0, ""},
};

// No row holds 99, so that result can only be the default. The whole name must match: a prefix
// such as "Dialup" and a name with a trailing space both miss.
TEST(IdentMaps, NameLookupIgnoresAsciiCaseAndTakesTheFirstRow) {
  const struct {
    const char* Name;
    int32_t Want;
  } cases[] = {
      {"Dialup Line", 2},   {"DIALUP LINE", 2},   {"dialup line", 2}, {"speaker", 5},
      {"Other Speaker", 5}, {"[x]", -1},          {"[X]", -1},        {"", 0},
      {"Dialup", 99},       {"Dialup Line ", 99}, {"Speakers", 99},   {"{x}", 99},
  };
  for (const auto& c : cases) EXPECT_EQ(IdentToIntDef(c.Name, 99, kDevices), c.Want) << '"' << c.Name << '"';
}

TEST(IdentMaps, OnlyAsciiLettersFoldCase) {
  // Bytes that differ by 0x20 but are not letters, and Latin-1 letters, stay distinct.
  const TIdentMapEntry map[] = {{1, "@"}, {2, "\xC9"}, {3, "_"}};
  // The backquote is 0x60 and @ is 0x40, so a fold that merely flipped bit 0x20 would match them.
  // 0x7F against the underscore, 0x5F, is the same trap.
  EXPECT_EQ(IdentToIntDef("`", -1, map), -1);
  EXPECT_EQ(IdentToIntDef("\xE9", -1, map), -1);
  EXPECT_EQ(IdentToIntDef("\x7F", -1, map), -1);
  EXPECT_EQ(IdentToIntDef("\xC9", -1, map), 2);
}

TEST(IdentMaps, ValueLookupTakesTheFirstRowElseTheDefault) {
  EXPECT_EQ(IntToIdentDef(5, "none", kDevices), "Speaker");
  EXPECT_EQ(IntToIdentDef(2, "none", kDevices), "Dialup Line");
  EXPECT_EQ(IntToIdentDef(0, "none", kDevices), "");
  EXPECT_EQ(IntToIdentDef(3, "none", kDevices), "none");
  // An empty result is ambiguous: here it is the default, but for value 0 above it is a row's
  // name.
  EXPECT_EQ(IntToIdentDef(3, "", kDevices), "");
}

TEST(IdentMaps, EmptyMapFindsNothingAndListsNothing) {
  const modem::TIdentMap empty;
  EXPECT_EQ(IdentToIntDef("", 7, empty), 7);
  EXPECT_EQ(IntToIdentDef(0, "d", empty), "d");
  int calls = 0;
  EXPECT_EQ(EnumIdentNames(empty, [&](std::string_view) { ++calls; }), 0);
  EXPECT_EQ(calls, 0);
}

TEST(IdentMaps, EnumerationCallsBackInTableOrderAndAppendsToAList) {
  std::vector<std::string> names;
  EXPECT_EQ(EnumIdentNames(kDevices, [&](std::string_view n) { names.emplace_back(n); }), 7);
  EXPECT_EQ(names, (std::vector<std::string>{"Dialup Line", "Microphone", "Speaker", "dialup line",
                                             "Other Speaker", "[x]", ""}));

  rtl::TStringList list;
  list.Add("kept");
  EXPECT_EQ(EnumIdentNames(std::span(kDevices).first(3), list), 3);
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"kept", "Dialup Line", "Microphone", "Speaker"}));
}

// A generated map whose row i has the value 1000 + i and the name "Row<i>".
class LongMap : public ::testing::Test {
 protected:
  void Build(size_t Rows) {
    names_.clear();
    rows_.clear();
    for (size_t i = 0; i < Rows; ++i) names_.push_back("Row" + std::to_string(i));
    // names_ is complete before the first row is made, so its growth cannot move a string that a
    // row was built from.
    for (size_t i = 0; i < Rows; ++i) rows_.push_back({static_cast<int32_t>(1000 + i), names_[i]});
  }
  modem::TIdentMap Map() const { return rows_; }

 private:
  std::vector<std::string> names_;
  std::vector<TIdentMapEntry> rows_;
};

TEST_F(LongMap, AllOf256RowsAreReachable) {
  Build(256);
  EXPECT_EQ(IdentToIntDef("row255", -1, Map()), 1255);
  EXPECT_EQ(IntToIdentDef(1255, "-", Map()), "Row255");
  std::string last;
  EXPECT_EQ(EnumIdentNames(Map(), [&](std::string_view n) { last = n; }), 256);
  EXPECT_EQ(last, "Row255");
}

TEST_F(LongMap, RowsPast256AreNotPartOfTheMap) {
  Build(300);
  EXPECT_EQ(IdentToIntDef("Row255", -1, Map()), 1255);
  // Index 255 is the last usable one; row 256 is missed by name and by value.
  EXPECT_EQ(IdentToIntDef("Row256", -1, Map()), -1);
  EXPECT_EQ(IntToIdentDef(1256, "-", Map()), "-");
  rtl::TStringList list;
  EXPECT_EQ(EnumIdentNames(Map(), list), 256);
  EXPECT_EQ(list.Count(), 256);
  EXPECT_EQ(list[255], "Row255");
}

}  // namespace
