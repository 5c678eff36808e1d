/*
 * Feeds form text to the parser and checks its verdict from both sides: the exact message and line
 * for malformed input, and the tree of objects for text it accepts. The malformed cases go through
 * ReadComponent with a real root, so that the test can also see that a syntax error leaves this
 * root alone. The other tests call ParseForm directly and need no registered classes. Messages are
 * compared whole, so any change to their wording or line counting shows up here.
 */
#include "platform/classes/FormParser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/classes/FormReader.h"
#include "tests/support/FormTestClasses.h"

using namespace classes;
using namespace formtest;

namespace {

std::string Nested(int Depth) {
  std::string text;
  for (int i = 0; i < Depth; ++i) text += "object C" + std::to_string(i) + ": TTestControl\n";
  for (int i = 0; i < Depth; ++i) text += "end\n";
  return text;
}

}  // namespace

TEST(FormParser, MalformedTextNamesTheLineAndWhatWasExpected) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "Line 1: 'object' expected but end of file found"},
      {"object Form1: TTestForm\n"
       "  Caption = 'x'\n"
       "  object Panel1: TTestControl\n"
       "    Left = 1\n"
       "    Top = 2\n"
       "    Width = 3\n"
       "    Buddy Image2\n",
       "Line 7: '=' expected but 'Image2' found"},
      {"object Form1: TTestForm\n  Caption = 'x'\n", "Line 3: 'end' expected but end of file found"},
      {"object Form1: TTestForm\n  object A: TTestControl\n  end\n  Caption = 'x'\nend\n",
       "Line 4: 'end' expected but 'Caption' found"},
      {"object : TTestForm\nend\n", "Line 1: Identifier expected but ':' found"},
      {"object Form1: 'TTestForm'\nend\n", "Line 1: Class name expected but string 'TTestForm' found"},
      {"object Form1: TTestForm\nend\nend\n", "Line 3: End of file expected but 'end' found"},
      {"inherited Form1: TTestForm\nend\n", "Line 1: 'inherited' objects are not supported"},
      {"object Form1: TTestForm\n  inline Frame1: TFrame\n  end\nend\n",
       "Line 2: 'inline' objects are not supported"},
      {"object Form1: TTestForm\n  Caption = 'abc\nend\n", "Line 2: Unterminated string"},
      {"object Form1: TTestForm\n  Caption = 'a' +\nend\n", "Line 3: String expected but 'end' found"},
      {"object Form1: TTestForm\n  Caption = #300\nend\n", "Line 2: Character code #300 is above 255"},
      {"object Form1: TTestForm\n  Caption = 'a'#\nend\n", "Line 2: Character code expected after '#'"},
      {"object Form1: TTestForm\n  Anchors = [akLeft akTop]\nend\n",
       "Line 2: ',' or ']' expected but 'akTop' found"},
      {"object Form1: TTestForm\n  Anchors = [akLeft,]\nend\n", "Line 2: Set element expected but ']' found"},
      {"object Form1: TTestForm\n  Anchors = [1]\nend\n", "Line 2: Set element expected but '1' found"},
      {"object Form1: TTestForm\n  Left = (1 2)\nend\n", "Line 2: Property value expected but '(' found"},
      {"object Form1: TTestForm\n  Left = - 1\nend\n", "Line 2: Property value expected but '-' found"},
      {"object Form1: TTestForm\n  Left = 1.5\nend\n", "Line 2: Invalid number '1.5'"},
      {"object Form1: TTestForm\n  Left = $\nend\n", "Line 2: Invalid number '$'"},
      {"object Form1: TTestForm\n  Left = $FG\nend\n", "Line 2: Invalid number '$FG'"},
      {"object Form1: TTestForm\n  Left = 2147483648\nend\n",
       "Line 2: Integer 2147483648 is outside the 32-bit range"},
      {"object Form1: TTestForm\n  Left = -2147483649\nend\n",
       "Line 2: Integer -2147483649 is outside the 32-bit range"},
      {"object Form1: TTestForm\n  Left = $100000000\nend\n",
       "Line 2: Integer $100000000 is outside the 32-bit range"},
      {"object Form1: TTestForm\n  Left = 99999999999999999999999\nend\n",
       "Line 2: Integer 99999999999999999999999 is outside the 32-bit range"},
      {"object Form1: TTestForm\n  Mask2 = {000}\nend\n",
       "Line 2: Binary value has an odd number of hex digits"},
      {"object Form1: TTestForm\n  Mask2 = {00\n    0G}\nend\n",
       "Line 3: Invalid character 'G' in binary value"},
      {"object Form1: TTestForm\n  Mask2 = {00,11}\nend\n", "Line 2: Invalid character ',' in binary value"},
      {"object Form1: TTestForm\n  Mask2 = {0011\n", "Line 3: '}' expected but end of file found"},
      {"object Form1: TTestForm\n  Caption = \x01\nend\n", "Line 2: Property value expected but #1 found"},
  };
  RegisterTestClasses();
  for (const auto& [text, message] : cases) {
    // A fresh root for each case, so that the checks for an empty name and no components cannot be
    // upset by an earlier one.
    auto form = MakeOwned<TTestForm>(nullptr);
    try {
      ReadComponent(*form, text);
      // Reached only if the read did not throw; without it a text that is wrongly accepted would
      // pass unnoticed.
      ADD_FAILURE() << "no error for: " << text;
    } catch (const EParserError& e) {
      EXPECT_EQ(e.Message(), message);
    }
    // Nothing is touched before the whole text is parsed.
    EXPECT_EQ(form->Name(), "");
    EXPECT_EQ(form->ComponentCount(), 0);
  }
}

// The limit itself must parse and one level more must fail.
TEST(FormParser, NestingIsLimitedWithoutExhaustingTheStack) {
  EXPECT_NO_THROW(ParseForm(Nested(kMaxFormDepth)));
  try {
    ParseForm(Nested(kMaxFormDepth + 1));
    ADD_FAILURE();
  } catch (const EParserError& e) {
    EXPECT_EQ(e.Message(), "Line 65: Objects nested deeper than 64 levels");
  }
  // Far beyond the limit the parser must still answer with its own exception, which it can do only
  // if it stops descending at the limit instead of recursing through the whole input.
  EXPECT_THROW(ParseForm(Nested(100000)), EParserError);
}

TEST(FormParser, UnnamedObjectsAndTheirParts) {
  const TFormObject form = ParseForm(
      "object TTestForm\n"
      "  Font.Name = 'A' + 'B'\n"
      "  object Panel1: TTestControl\n"
      "  end\n"
      "end\n");
  EXPECT_EQ(form.Name, "");
  EXPECT_EQ(form.ClassName, "TTestForm");
  ASSERT_EQ(form.Properties.size(), 1u);
  EXPECT_EQ(form.Properties[0].Name, "Font.Name");
  // The parser has already joined the two parts around the plus sign, so the value holds one
  // string.
  EXPECT_EQ(form.Properties[0].Value.Text, "AB");
  ASSERT_EQ(form.Children.size(), 1u);
  EXPECT_EQ(form.Children[0].Name, "Panel1");
  EXPECT_EQ(form.Children[0].Line, 3);
}
