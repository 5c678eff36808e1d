// The simulator's parsers in-process: the numbers of command parameters, the tone lists of +VTS and
// #VTS, and the splitting of a command line into its commands.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/modemsim/CommandParser.h"
#include "tools/modemsim/Parameters.h"
#include "tools/modemsim/ToneList.h"

namespace modemsim_test {
namespace {

using modemsim::AtCommand;
using modemsim::CommandForm;
using modemsim::ParamKind;

struct BasicNumberCase {
  const char* digits;
  int min, max;
  std::optional<int> expected;
};

TEST(BasicNumber, ReadsDigitsWithinTheRangeAndNoDigitsAsZero) {
  const BasicNumberCase cases[] = {
      {"", 0, 4, 0},
      {"", 1, 4, std::nullopt},
      {"4", 0, 4, 4},
      {"5", 0, 4, {}},
      {"007", 0, 9, 7},
      {"1x", 0, 9, {}},
      {"-1", -5, 5, {}},
      {"2147483647", 0, 2147483647, 2147483647},
      {"99999999999", 0, 2147483647, {}},  // more digits than any value needs
  };
  for (const BasicNumberCase& c : cases) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(modemsim::BasicNumber(c.digits, c.min, c.max), c.expected);
  }
}

struct NumberListCase {
  const char* text;
  bool hex;
  std::optional<std::vector<int64_t>> expected;
};

TEST(NumberList, ReadsDecimalOrHexadecimalItemsAndFailsOnAnEmptyOne) {
  using List = std::vector<int64_t>;
  const NumberListCase cases[] = {
      {"128,8000", false, List{128, 8000}},
      {"7", false, List{7}},
      {"3F,3f,0", true, List{63, 63, 0}},
      {"3F", false, std::nullopt},
      {"", false, std::nullopt},
      {"1,,2", false, std::nullopt},
      {"1,2,", false, std::nullopt},
      {",1", false, std::nullopt},
      {"1 ,2", false, std::nullopt},
      {"FFFFFFFFFF", true, List{0xFFFFFFFFFF}},
  };
  for (const NumberListCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(modemsim::NumberList(c.text, c.hex), c.expected);
  }
}

struct ToneCase {
  const char* list;
  std::optional<int> ms;  // with 100 ms a digit and 10 ms a unit
};

TEST(ToneList, AddsUpDigitsTonePairsAndTimedDigits) {
  const ToneCase cases[] = {
      {"1", 100},
      {"1,2,#,*,A,d", 600},
      {"[933,0,150]", 1500},
      {"[933,,150]", 1500},  // an omitted frequency is none
      {"[933,0,]", 100},     // an omitted duration is a digit's
      {"{5,2}", 20},
      {"1,[933,0,5],{#,3}", 180},
      {"[4000,4000,65535]", 655350},
      {"", std::nullopt},
      {"12", std::nullopt},          // digits are separated by commas
      {"1,,2", std::nullopt},        // an empty element
      {"E", std::nullopt},           // no DTMF digit
      {"[933,0]", std::nullopt},     // a tone pair has three numbers
      {"[4001,0,5]", std::nullopt},  // above the highest frequency
      {"[933,0,65536]", std::nullopt},
      {"{x,2}", std::nullopt},
      {"{5}", std::nullopt},
      {"{5,2,3}", std::nullopt},
      {"[933,0,5", std::nullopt},  // unclosed
      {"1,{2,3", std::nullopt},
      {"1],2", std::nullopt},
  };
  for (const ToneCase& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(modemsim::ToneListDuration(c.list, {100, 10}), c.ms);
  }
}

TEST(ToneList, TakesItsTimingFromTheCaller) {
  EXPECT_EQ(modemsim::ToneListDuration("1,{2,4},[0,0,3]", {250, 100}), 250 + 400 + 300);
}

struct ParseCase {
  const char* body;
  std::vector<std::string> commands;  // name, then '=' and the argument for a set, '?' for a query ...
  bool malformed = false;
};

std::string Shown(const AtCommand& command) {
  std::string shown = command.name;
  if (command.reg >= 0) shown += std::to_string(command.reg);
  switch (command.form) {
    case CommandForm::Action:
      return shown + command.argument;
    case CommandForm::Set:
      return shown + "=" + command.argument;
    case CommandForm::Query:
      return shown + "?";
    case CommandForm::Test:
      return shown + "=?";
  }
  return shown;
}

TEST(CommandParser, SplitsALineAsAHayesModemDoes) {
  const ParseCase cases[] = {
      {"E0H1", {"E0", "H1"}},
      {"e0 v1", {"E0", "V1"}},
      {"&H1&R2&I0", {"&H1", "&R2", "&I0"}},
      {"S30=60S0?", {"S30=60", "S0?"}},
      {"+VLS=2A", {"+VLS=2", "A"}},  // a decimal parameter ends at the letter
      {"#VTD=3F,3F,3F", {"#VTD=3F,3F,3F"}},
      {"+FCLASS=2.0", {"+FCLASS=2.0"}},
      {"+VTS=1,#,{5,2};+VGT?", {"+VTS=1,#,{5,2}", "+VGT?"}},
      {"+FCLASS=?;#CLS?", {"+FCLASS=?", "#CLS?"}},
      {"DT123;H", {"DT123;H"}},  // the dial string takes the rest of the line
      {"", {}},
      {"E0!", {"E0"}, true},
      {"S1234=5", {}, true},
      {"&5", {}, true},
      {"+=1", {}, true},
  };
  const modemsim::CommandParser parser([](std::string_view name) {
    if (name == "#VTD") return ParamKind::Hex;
    if (name == "+FCLASS") return ParamKind::Class;
    if (name == "+VTS") return ParamKind::Rest;
    return ParamKind::Decimal;
  });
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.body);
    const modemsim::ParsedLine parsed = parser.Parse(c.body);
    std::vector<std::string> shown;
    for (const AtCommand& command : parsed.commands) shown.push_back(Shown(command));
    EXPECT_EQ(shown, c.commands);
    EXPECT_EQ(parsed.malformed, c.malformed);
  }
}

}  // namespace
}  // namespace modemsim_test
