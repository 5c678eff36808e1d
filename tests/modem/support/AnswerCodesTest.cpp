/*
 * Checks the name tables AnswerMap and UserMap and the lookups that go from name to code and back.
 * The literal rows below serve twice: ExpectMapRows compares them with the real tables, and each
 * row's name is then fed to AnswerToCode in three letter cases. Further tests cover near misses,
 * the empty line and codes turned back into names. Code 0x2002 stands for the empty line and has
 * no row; 0x4000 is what an unknown line gives when the caller passes no default.
 */
#include "modem/support/AnswerCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Text.h"

namespace {

using modem::AnswerMap;
using modem::AnswerToCode;
using modem::TIdentMapEntry;
using modem::UserMap;

// The tables written out with literal values, so that a slip in a row shows up here.
const TIdentMapEntry kExpectedAnswers[] = {
    {0x2000, "BUSY"},        {0x2001, "CONNECT"},      {0x2003, "ERROR"},     {0x2004, "FAX"},
    {0x2005, "+FCON"},       {0x2006, "+FCO"},         {0x2007, "NO ANSWER"}, {0x2008, "NO CARRIER"},
    {0x2009, "NO DIALTONE"}, {0x2009, "NO DIAL TONE"}, {0x200A, "OK"},        {0x200B, "RINGING"},
    {0x200C, "RING1"},       {0x200D, "RING2"},        {0x200E, "RING3"},     {0x200F, "RING4"},
    {0x2010, "RING5"},       {0x200C, "RING 1"},       {0x200D, "RING 2"},    {0x200E, "RING 3"},
    {0x200F, "RING 4"},      {0x2010, "RING 5"},       {0x200C, "RING A"},    {0x200D, "RING B"},
    {0x200E, "RING C"},      {0x200F, "RING D"},       {0x2010, "RING E"},    {0x2011, "RING"},
    {0x2012, "VCON"},        {0x2012, "#VCON"},        {0x2012, "VOICE"},
};

const TIdentMapEntry kExpectedUsers[] = {
    {0x1000, "VM_USER"},    {0x1001, "VM_USER_2"},  {0x1002, "VM_USER_3"},  {0x1003, "VM_USER_4"},
    {0x1004, "VM_USER_5"},  {0x1005, "VM_USER_6"},  {0x1006, "VM_USER_7"},  {0x1007, "VM_USER_8"},
    {0x1008, "VM_USER_9"},  {0x1009, "VM_USER_10"}, {0x100A, "VM_USER_11"}, {0x100B, "VM_USER_12"},
    {0x100C, "VM_USER_13"}, {0x100D, "VM_USER_14"}, {0x100E, "VM_USER_15"}, {0x100F, "VM_USER_16"},
};

// Order matters as well as content, since a code with several spellings is named by its first row.
// On a size mismatch ASSERT_EQ leaves only this helper, which keeps the loop from indexing past
// the shorter table; the calling test goes on.
void ExpectMapRows(modem::TIdentMap Map, std::span<const TIdentMapEntry> Expected) {
  ASSERT_EQ(Map.size(), Expected.size());
  for (size_t i = 0; i < Expected.size(); ++i) {
    EXPECT_EQ(Map[i].Value, Expected[i].Value) << "row " << i;
    EXPECT_EQ(Map[i].Name, Expected[i].Name) << "row " << i;
  }
}

// Every other letter raised: "No DiAl ToNe".
std::string MixedCase(std::string_view S) {
  // Lowering first leaves the odd positions small whatever the input. Blanks count as positions,
  // so "NO ANSWER" becomes "No aNsWeR".
  std::string out = rtl::LowerCase(S);
  for (size_t i = 0; i < out.size(); i += 2)
    if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - ('a' - 'A'));
  return out;
}

TEST(AnswerCodes, MapsHoldTheListedRowsInOrder) {
  ExpectMapRows(AnswerMap, kExpectedAnswers);
  ExpectMapRows(UserMap, kExpectedUsers);
}

TEST(AnswerCodes, EveryNameGivesItsCodeInAnyCase) {
  using Rows = std::span<const TIdentMapEntry>;
  // The arrays have 31 and 16 rows and therefore different types; wrapping both in Rows gives the
  // list one element type.
  for (Rows rows : {Rows(kExpectedAnswers), Rows(kExpectedUsers)}) {
    for (const TIdentMapEntry& row : rows) {
      const std::string name(row.Name);
      EXPECT_EQ(AnswerToCode(name), row.Value) << name;
      // No row holds -1, so a missed name cannot pass for a match.
      EXPECT_EQ(AnswerToCode(rtl::LowerCase(name), -1), row.Value) << name;
      EXPECT_EQ(AnswerToCode(MixedCase(name), -1), row.Value) << MixedCase(name);
    }
  }
}

TEST(AnswerCodes, SpellingsOfOneCode) {
  const struct {
    const char* Line;
    int32_t Want;
  } cases[] = {
      {"ok", 0x200A},           {"Ok", 0x200A},     {"ring b", 0x200D},  {"RING 3", 0x200E},
      {"RING3", 0x200E},        {"RING C", 0x200E}, {"RING", 0x2011},    {"NO DIALTONE", 0x2009},
      {"NO DIAL TONE", 0x2009}, {"VCON", 0x2012},   {"#VCON", 0x2012},   {"VOICE", 0x2012},
      {"+FCON", 0x2005},        {"+FCO", 0x2006},   {"VM_USER", 0x1000}, {"VM_USER_16", 0x100F},
  };
  for (const auto& c : cases) EXPECT_EQ(AnswerToCode(c.Line, -1), c.Want) << '"' << c.Line << '"';
}

TEST(AnswerCodes, OnlyWholeLinesMatch) {
  // Near misses: longer or shorter lines, stray blanks and line ends, numbers just outside a
  // range, and a code written as text, 8202 being 0x200A in decimal. VM_USER_1 fails because the
  // first user is plain VM_USER.
  const char* const lines[] = {
      "CONNECT 9600", " OK",   "OK ",      "OK\r",         "OK\r\n",    "RING 6",     "RING F",
      "RING0",        "RIN",   "+FC",      "NO  DIALTONE", "VM_USER_1", "VM_USER_17", "VM_USER_",
      "VM_USER_02",   "FAXES", "RINGINGS", "\x01",         "O K",       "0x200A",     "8202",
  };
  for (const char* line : lines) {
    EXPECT_EQ(AnswerToCode(line), 0x4000) << '"' << line << '"';
    EXPECT_EQ(AnswerToCode(line, -5), -5) << '"' << line << '"';
    // The default comes back unchanged even when it equals the empty line's code.
    EXPECT_EQ(AnswerToCode(line, 0x2002), 0x2002) << '"' << line << '"';
  }
}

TEST(AnswerCodes, EmptyLineIsItsOwnCodeWhateverTheDefault) {
  for (int32_t def : {0, -1, 0x4000, 0x1000, 0x7FFFFFFF}) EXPECT_EQ(AnswerToCode("", def), 0x2002) << def;
  EXPECT_EQ(AnswerToCode(""), 0x2002);
  // A default string_view has a null data pointer as well as zero length.
  EXPECT_EQ(AnswerToCode(std::string_view()), 0x2002);
}

TEST(AnswerCodes, CodeToNameGivesTheFirstSpellingAndNoneForTheEmptyLine) {
  EXPECT_EQ(modem::IntToIdentDef(0x2009, "?", AnswerMap), "NO DIALTONE");
  EXPECT_EQ(modem::IntToIdentDef(0x200E, "?", AnswerMap), "RING3");
  EXPECT_EQ(modem::IntToIdentDef(0x2012, "?", AnswerMap), "VCON");
  EXPECT_EQ(modem::IntToIdentDef(0x2002, "?", AnswerMap), "?");
  EXPECT_EQ(modem::IntToIdentDef(0x2002, "?", UserMap), "?");
  EXPECT_EQ(modem::IntToIdentDef(0x1010, "?", UserMap), "?");
}

TEST(AnswerCodes, UserMapListsSixteenNamesFromVmUser) {
  std::vector<std::string> names;
  const int32_t count = modem::EnumIdentNames(UserMap, [&](std::string_view N) { names.emplace_back(N); });
  EXPECT_EQ(count, 16);
  // Stops here on a wrong count, because front() and back() on an empty vector are undefined.
  ASSERT_EQ(names.size(), 16u);
  EXPECT_EQ(names.front(), "VM_USER");
  EXPECT_EQ(names.back(), "VM_USER_16");
}

}  // namespace
