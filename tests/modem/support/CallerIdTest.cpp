// Caller ID lines of both forms: the formatted fields and the message of the line as hexadecimal
// text, with its checksum.
#include "modem/support/CallerId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using modem::TCallerId;

namespace {

struct TCallerIdCase {
  const char* Name;
  std::vector<std::string> Lines;
  std::string Date, Time, Number, CallerName;  // as NumberText and NameText give them
};

TEST(CallerId, ReadsFormattedFieldsAndUnformattedMessages) {
  // In the last case the escape \x07 ends only because J is no hexadecimal digit. A name starting
  // with A to F there would be swallowed into the escape and change the input.
  const TCallerIdCase cases[] = {
      {"formatted",
       {"DATE = 1217", "TIME=1405", "NMBR = 5551234", "NAME = JOHN DOE"},
       "1217",
       "1405",
       "5551234",
       "JOHN DOE"},
      {"formatted, lower case and blanks", {"date= 0101 ", "nmbr =+4930123"}, "0101", "", "+4930123", ""},
      {"private and out of area", {"NMBR = P", "NAME = O"}, "", "", "private", "out of area"},
      {"single data message", {"040F313231373134303535353531323334EF"}, "1217", "1405", "5551234", ""},
      {"single data message, out of area",
       {"MESG = 040931323137313430354F0F"},
       "1217",
       "1405",
       "out of area",
       ""},
      {"multiple data message",
       {"801D0108313231373134303502073535353132333407084A4F484E20444F451D"},
       "1217",
       "1405",
       "5551234",
       "JOHN DOE"},
      {"multiple data message, private",
       {"80 10 01 08 31 32 31 37 31 34 30 35 04 01 50 08 01 50 24"},
       "1217",
       "1405",
       "private",
       "private"},
      // Control characters and escape sequences never get through.
      {"escape sequences",
       {"801E01083132313731343035020B3535351B5B324A3132333407054556494C0719"},
       "1217",
       "1405",
       "555[2J1234",
       "EVIL"},
      {"control characters in a field", {"NAME = \x1b]0;owned\x07JOHN"}, "", "", "", "]0;ownedJOHN"},
  };
  for (const TCallerIdCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // One id takes all lines of a case, so fields from separate lines add up; a new one per case
    // keeps earlier values out.
    TCallerId id;
    for (const std::string& line : c.Lines) {
      EXPECT_TRUE(modem::IsCallerIdLine(line)) << line;
      EXPECT_TRUE(modem::ReadCallerIdLine(line, id)) << line;
    }
    EXPECT_EQ(id.Date, c.Date);
    EXPECT_EQ(id.Time, c.Time);
    // The expected texts show that only the control characters go: the printable rest of an escape
    // sequence stays, as in "]0;ownedJOHN".
    EXPECT_EQ(id.NumberText(), c.Number);
    EXPECT_EQ(id.NameText(), c.CallerName);
  }
}

TEST(CallerId, RefusesLinesThatAreNone) {
  // The long lines are variations of the accepted single data message. In the one starting with
  // 05, the first byte is one higher and the last one lower, so the byte sum is unchanged and the
  // type alone must cause the refusal.
  for (const char* line : {"RING", "OK", "CONNECT 9600", "NMBR", "FOO = 1", "5551234",
                           // a bad checksum, a wrong length, an unknown message type
                           "040F313231373134303535353531323334EE", "040E313231373134303535353531323334EF",
                           "050F313231373134303535353531323334EE", "04", "0G"}) {
    SCOPED_TRACE(line);
    TCallerId id;
    EXPECT_FALSE(modem::IsCallerIdLine(line));
    EXPECT_FALSE(modem::ReadCallerIdLine(line, id));
    // A refused line must leave no partly read fields behind.
    EXPECT_TRUE(id.Empty());
  }
}

TEST(CallerId, AFormattedMesgThatIsNoMessageIsKeptAsText) {
  TCallerId id;
  // Behind a MESG tag the line is accepted even though its text cannot be read as a message,
  // whereas bare hexadecimal text of that kind is refused.
  EXPECT_TRUE(modem::ReadCallerIdLine("MESG = 030401", id));
  EXPECT_EQ(id.Message, "030401");
  EXPECT_TRUE(id.Number.empty());
}

}  // namespace
