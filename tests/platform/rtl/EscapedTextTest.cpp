/*
 * Checks that escaping leaves only printable ASCII, by examples and over the 256 byte values.
 */
#include "platform/rtl/EscapedText.h"

#include <gtest/gtest.h>

#include <string>

TEST(EscapedText, EveryByteOutsidePrintableAsciiIsEscaped) {
  struct Case {
    std::string Bytes;
    std::string Shown;
  };
  // The explicit length 5 keeps the leading zero byte, which would otherwise end the string at
  // once.
  const Case cases[] = {
      {"NAME = JOHN DOE", "NAME = JOHN DOE"},
      {"\x1B]2;owned\x07", "\\x1B]2;owned\\x07"},
      {"a\\b\r\n", "a\\\\b\\r\\n"},
      {std::string("\0\t\x7F\x80\xFF", 5), "\\x00\\x09\\x7F\\x80\\xFF"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(rtl::EscapedText(c.Bytes), c.Shown);

  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  for (const char c : rtl::EscapedText(all)) {
    EXPECT_GE(c, 0x20);
    EXPECT_LE(c, 0x7E);
  }
}
