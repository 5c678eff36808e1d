/*
 * Tests one exchange with the modem: a command goes out, lines come back, and each is compared
 * with a list of expected answers separated by bars. The code of the answer decides what follows:
 * an expected one ends the exchange with its index, a known but unexpected one is passed over
 * unless it is an error, and anything else fails. The first test covers the comparison alone, the
 * others run Command against a scripted peer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modem/drivers/NoModem.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/CommPort.h"
#include "modem/support/ModemProfile.h"
#include "tests/modem/DLEDriver.h"
#include "tests/modem/ModemRig.h"

using namespace modem;
using modem::testkit::TDLEDriver;
using modem::testkit::TModemRig;

namespace {

// Modem and Peer refer to parts of Rig, so Rig has to stay the first member: members are
// initialized in the order of their declaration.
struct ExchangeFixture : ::testing::Test {
  TModemRig Rig;
  TVoiceModem& Modem = Rig.Modem();
  testkit::TPtyPeer& Peer = Rig.Peer();
};

}  // namespace

TEST(MatchAnswer, ClassifiesAnswerLines) {
  // A match gives 0x1000 plus the index in the list, a known answer outside the list a code from
  // 0x2000 up, and an unknown one 0x4000. "OK there" still matches OK, as the start of the line is
  // enough, yet an empty alternative matches nothing: VCON against "OK||VCON" passes over index 1
  // and gives 0x1002.
  struct Case {
    const char* Answer;
    const char* Expected;
    int32_t Code;
  } cases[] = {
      {"", "OK", 0x2002},
      {"", "", 0x2002},
      {"VCON", "OK|VCON", 0x1001},
      {"OK there", "OK|VCON", 0x1000},
      {"VCON", "OK||VCON", 0x1002},  // an empty alternative keeps its index
      {"ERROR", "OK|ERROR|VCON|BUSY|NO ANSWER|NO DIAL TONE", 0x1001},
      {"ERROR", "OK", 0x2003},
      {"RING", "OK", 0x2011},
      {"ok", "OK", 0x200A},  // case counts in the list, not in the known answers
      {"HELLO", "OK", 0x4000},
      {"HELLO", "", 0x4000},
      {"OK", "|", 0x200A},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TVoiceModem::MatchAnswer(c.Answer, c.Expected), c.Code) << c.Answer << " / " << c.Expected;
}

TEST_F(ExchangeFixture, ACommandGetsItsExpectedAnswer) {
  Peer.Answer("AT\r", "\r\nOK\r\n");
  EXPECT_EQ(Modem.Command("AT", "OK"), 0x1000);
  EXPECT_TRUE(Rig.HasMessage(2, "Command: 'AT' -> 'OK'"));
  EXPECT_TRUE(Peer.Finished());
  EXPECT_EQ(Peer.Failure(), "");
}

TEST_F(ExchangeFixture, AnExpectedErrorIsAnAlternativeAndAnUnexpectedOneFails) {
  Peer.Answer("ATD1\r", "ERROR\r\n");
  EXPECT_EQ(Modem.Command("ATD1", "OK|ERROR|VCON|BUSY|NO ANSWER|NO DIAL TONE"), 0x1001);
  EXPECT_TRUE(Rig.MessagesAt(4).empty());
  Peer.Answer("ATD2\r", "ERROR\r\n");
  // MatchAnswer would give 0x2003 for this pair, but Command turns an unexpected ERROR into the
  // general failure 0x4000.
  EXPECT_EQ(Modem.Command("ATD2", "OK"), 0x4000);
  EXPECT_EQ(Rig.MessagesAt(4), (std::vector<std::string>{"Modem returned ERROR"}));
}

TEST_F(ExchangeFixture, KnownButUnexpectedAnswersArePassedOver) {
  Peer.Answer("ATA\r", "RING\r\nRING\r\nOK\r\n");
  EXPECT_EQ(Modem.Command("ATA", "OK"), 0x1000);
  EXPECT_TRUE(Rig.MessagesAt(4).empty());
}

TEST_F(ExchangeFixture, AnInvalidAnswerFailsAfterTheFlush) {
  Peer.Answer("ATI\r", "HELLO\r\nmore\r\n");
  EXPECT_EQ(Modem.Command("ATI", "OK"), 0x4000);
  EXPECT_EQ(Modem.LastError, leUnexpectedAnswer);
  EXPECT_EQ(Rig.MessagesAt(4), (std::vector<std::string>{"Invalid modem answer"}));
  // Without the drain, "more" would be read as the answer to the next command.
  EXPECT_FALSE(Modem.Port()->InputPending());  // the rest has been drained
}

TEST_F(ExchangeFixture, TheEchoIsCheckedWhenTheProfileSaysSo) {
  Modem.Profile()->CommandEcho = true;
  Peer.Answer("AT\r", "AT\r\nOK\r\n");
  EXPECT_EQ(Modem.Command("AT", "OK"), 0x1000);

  Peer.Answer("ATZ\r", "RING\r\nATZ\r\nOK\r\n");  // a known answer before the echo is passed over
  EXPECT_EQ(Modem.Command("ATZ", "OK"), 0x1000);

  Peer.Answer("ATX\r", "garbage\r\n");
  EXPECT_EQ(Modem.Command("ATX", "OK"), 0x4000);
  EXPECT_EQ(Rig.MessagesAt(4), (std::vector<std::string>{"Modem did not echo the command"}));

  // Messages pile up over the test, so the earlier one is cleared before the list is compared as a
  // whole.
  Rig.ClearMessages();
  // An ERROR in place of the echo is reported as the modem's error, not as a missing echo.
  Peer.Answer("ATY\r", "ERROR\r\n");
  EXPECT_EQ(Modem.Command("ATY", "OK"), 0x4000);
  EXPECT_EQ(Rig.MessagesAt(4), (std::vector<std::string>{"Modem returned ERROR"}));
}

TEST_F(ExchangeFixture, WithoutEchoCheckAnEchoIsAnInvalidAnswer) {
  Peer.Answer("AT\r", "AT\r\nOK\r\n");
  EXPECT_EQ(Modem.Command("AT", "OK"), 0x4000);
  EXPECT_EQ(Modem.LastError, leUnexpectedAnswer);
}

TEST_F(ExchangeFixture, EmptyCommandAndEmptyList) {
  EXPECT_EQ(Modem.Command("", ""), 0x4000);
  Peer.Expect("AT&F\r");
  // With an empty list the command is sent and no answer is awaited, hence 0 and not a code from
  // 0x1000 up.
  EXPECT_EQ(Modem.Command("AT&F", ""), 0);
  EXPECT_TRUE(Peer.Finished());
  EXPECT_EQ(Peer.Failure(), "");
  // Only waiting: whichever alternative comes first ends it.
  Peer.Send("\r\nVCON\r\n");
  EXPECT_EQ(Modem.Command("", "ATE1|OK|VCON"), 0x1002);
  EXPECT_EQ(Peer.Received(), "AT&F\r");
}

TEST_F(ExchangeFixture, ADLEInTheMiddleGoesToTheDriverAndTheExchangeGoesOn) {
  auto* driver = new TDLEDriver(&Modem);
  Modem.SetDriver(driver);
  // The literal is split because \x10b would be read as one hexadecimal escape.
  Peer.Answer("AT+VRX\r",
              "\x10"
              "b\r\nCONNECT\r\n");
  EXPECT_EQ(Modem.Command("AT+VRX", "CONNECT"), 0x1000);
  EXPECT_EQ(driver->Codes, "b");
}

TEST_F(ExchangeFixture, AFormatThatDoesNotFitSendsNothing) {
  // Two placeholders and one argument: the text is refused before any byte is written, as the
  // final check of Received confirms.
  EXPECT_EQ(Modem.CommandFmt("AT+VTS=[%d,0,%d]", "OK", 933), 0x4000);
  EXPECT_EQ(Modem.LastError, leFormat);
  EXPECT_EQ(Rig.MessagesAt(4), (std::vector<std::string>{"Invalid command format params"}));
  Peer.Answer("AT+VTS=[933,0,150]\r", "OK\r\n");
  EXPECT_EQ(Modem.CommandFmt("AT+VTS=[%d,0,%d]", "OK", 933, 150), 0x1000);
  EXPECT_EQ(Peer.Received(), "AT+VTS=[933,0,150]\r");
}

TEST_F(ExchangeFixture, ASilentModemEndsTheExchangeWithTheReadTimeOut) {
  Peer.Expect("ATH0\r");
  EXPECT_EQ(Modem.Command("ATH0", "OK"), 0x4000);
  EXPECT_EQ(Rig.MessagesAt(4), (std::vector<std::string>{"TimeOut while reading data from modem"}));
}
