/*
 * Checks conversion between 32-bit integers and text, including the limits of the range.
 */
#include "platform/rtl/Numbers.h"

#include <gtest/gtest.h>

using rtl::StrToIntDef;

TEST(Numbers, StrToIntDefTable) {
  struct Case {
    const char* Text;
    int32_t Want;
  };
  // The default -9 marks rejected text. Hex may use the full 32 bits, so $FFFFFFFF wraps to -1,
  // while decimal 2147483648 is out of range.
  const Case cases[] = {
      {"0", 0},
      {"123", 123},
      {"+5", 5},
      {"-17", -17},
      {"  42", 42},
      {"$1F", 31},
      {"$ff", 255},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", -9},
      {"$100000000", -9},
      {"", -9},
      {"-", -9},
      {"$", -9},
      {"12a", -9},
      {"12 ", -9},
      {"0x10", -9},
      {"1.5", -9},
      {"abc", -9},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToIntDef(c.Text, -9), c.Want) << '"' << c.Text << '"';
}

TEST(Numbers, IntToStr) {
  EXPECT_EQ(rtl::IntToStr(0), "0");
  EXPECT_EQ(rtl::IntToStr(-2147483647 - 1), "-2147483648");
}
