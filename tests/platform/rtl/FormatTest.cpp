/*
 * Checks printf-like formatting whose arguments are checked at run time: good calls are compared
 * by their text, bad ones by the message of the EConvertError they raise.
 */
#include "platform/rtl/Format.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

using rtl::Format;

TEST(Format, ConversionsTable) {
  struct Case {
    std::string Got, Want;
  };
  // The precision in "%0.4x" is a minimum number of digits: 0x2a is padded to 002A, while 0x12345
  // keeps its five digits. Negative numbers print in hex as 32-bit two's complement.
  const Case cases[] = {
      {Format("plain"), "plain"},
      {Format("%s", "OK"), "OK"},
      {Format("%s", std::string("VCON")), "VCON"},
      {Format("[%s]", 'x'), "[x]"},
      {Format("%d", 42), "42"},
      {Format("%d", -2147483647 - 1), "-2147483648"},
      {Format("%x", 255), "FF"},
      {Format("%0.4x", 0x2a), "002A"},
      {Format("%0.4x", 0x12345), "12345"},
      {Format("%x", -1), "FFFFFFFF"},
      {Format("100%%"), "100%"},
      {Format("%5d|%-5d|", 7, 7), "    7|7    |"},
      {Format("%s: %d, code %0.4x", "Dial", 3, 0x2008), "Dial: 3, code 2008"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Got, c.Want);
}

TEST(Format, MisfitArgumentsRaiseConversionErrorNamingTheArgument) {
  // Returns a fixed text when nothing is thrown, so a call that wrongly succeeds fails the
  // comparison.
  const auto message = [](auto&& Call) -> std::string {
    try {
      Call();
    } catch (const rtl::EConvertError& e) {
      return e.Message();
    }
    return "no error";
  };
  EXPECT_NE(message([] { Format("%d", "text"); }).find("argument 0"), std::string::npos);
  EXPECT_NE(message([] { Format("%s %s", "a"); }).find("argument 1 is missing"), std::string::npos);
  EXPECT_NE(message([] { Format("%s %d", "a", "b"); }).find("argument 1"), std::string::npos);
  EXPECT_NE(message([] { Format("%x", 'c'); }).find("argument 0"), std::string::npos);
  EXPECT_NE(message([] { Format("%s", 5); }).find("argument 0"), std::string::npos);
  EXPECT_EQ(message([] { Format("50%"); }).substr(0, 6), "Format");
  EXPECT_EQ(message([] { Format("%q", 1); }).substr(0, 6), "Format");
}
