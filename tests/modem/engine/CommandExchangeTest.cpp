/*
 * Tests how TVoiceModem sends a command and judges the lines that come back. The expected answers
 * are one text split at '|'; Command returns 0x1000 plus the index of the alternative that
 * matched, or 0x4000 when the exchange fails. MatchAnswer is tested on single lines without a
 * peer, the rest through whole exchanges whose replies are queued before the call, because Command
 * waits for its answer.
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

struct ExchangeFixture : ::testing::Test {
  TModemRig rig;
  TVoiceModem& modem = rig.Modem();
  testkit::TPtyPeer& peer = rig.Peer();
};

}  // namespace

// An alternative matches when the line begins with it, so "OK there" counts as OK. The
// alternatives go before the known answers: ERROR is 0x1001 when listed second and 0x2003 when not
// listed. An empty alternative matches nothing, which is why "OK" against "|" falls through to
// 0x200A.
TEST(MatchAnswer, ClassifiesAnswerLines) {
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
  peer.Answer("AT\r", "\r\nOK\r\n");
  EXPECT_EQ(modem.Command("AT", "OK"), 0x1000);
  EXPECT_TRUE(rig.HasMessage(2, "Command: 'AT' -> 'OK'"));
  EXPECT_TRUE(peer.Finished());
  EXPECT_EQ(peer.Failure(), "");
}

TEST_F(ExchangeFixture, AnExpectedErrorIsAnAlternativeAndAnUnexpectedOneFails) {
  peer.Answer("ATD1\r", "ERROR\r\n");
  EXPECT_EQ(modem.Command("ATD1", "OK|ERROR|VCON|BUSY|NO ANSWER|NO DIAL TONE"), 0x1001);
  EXPECT_TRUE(rig.MessagesAt(4).empty());
  peer.Answer("ATD2\r", "ERROR\r\n");
  EXPECT_EQ(modem.Command("ATD2", "OK"), 0x4000);
  EXPECT_EQ(rig.MessagesAt(4), (std::vector<std::string>{"Modem returned ERROR"}));
}

TEST_F(ExchangeFixture, KnownButUnexpectedAnswersArePassedOver) {
  peer.Answer("ATA\r", "RING\r\nRING\r\nOK\r\n");
  EXPECT_EQ(modem.Command("ATA", "OK"), 0x1000);
  EXPECT_TRUE(rig.MessagesAt(4).empty());
}

// The line "more" is drained along with the bad answer, so that it cannot be taken for the reply
// to the next command.
TEST_F(ExchangeFixture, AnInvalidAnswerFailsAfterTheFlush) {
  peer.Answer("ATI\r", "HELLO\r\nmore\r\n");
  EXPECT_EQ(modem.Command("ATI", "OK"), 0x4000);
  EXPECT_EQ(modem.LastError, leUnexpectedAnswer);
  EXPECT_EQ(rig.MessagesAt(4), (std::vector<std::string>{"Invalid modem answer"}));
  EXPECT_FALSE(modem.Port()->InputPending());  // the rest has been drained
}

TEST_F(ExchangeFixture, TheEchoIsCheckedWhenTheProfileSaysSo) {
  modem.Profile()->CommandEcho = true;
  peer.Answer("AT\r", "AT\r\nOK\r\n");
  EXPECT_EQ(modem.Command("AT", "OK"), 0x1000);

  peer.Answer("ATZ\r", "RING\r\nATZ\r\nOK\r\n");  // a known answer before the echo is passed over
  EXPECT_EQ(modem.Command("ATZ", "OK"), 0x1000);

  // Before the echo, an unknown line and an ERROR both end the exchange, each with its own
  // message; RING above did not.
  peer.Answer("ATX\r", "garbage\r\n");
  EXPECT_EQ(modem.Command("ATX", "OK"), 0x4000);
  EXPECT_EQ(rig.MessagesAt(4), (std::vector<std::string>{"Modem did not echo the command"}));

  // MessagesAt is compared as a whole list, so the echo message has to go first.
  rig.ClearMessages();
  peer.Answer("ATY\r", "ERROR\r\n");
  EXPECT_EQ(modem.Command("ATY", "OK"), 0x4000);
  EXPECT_EQ(rig.MessagesAt(4), (std::vector<std::string>{"Modem returned ERROR"}));
}

TEST_F(ExchangeFixture, WithoutEchoCheckAnEchoIsAnInvalidAnswer) {
  peer.Answer("AT\r", "AT\r\nOK\r\n");
  EXPECT_EQ(modem.Command("AT", "OK"), 0x4000);
  EXPECT_EQ(modem.LastError, leUnexpectedAnswer);
}

TEST_F(ExchangeFixture, EmptyCommandAndEmptyList) {
  // With nothing to send and nothing to wait for, the call fails.
  EXPECT_EQ(modem.Command("", ""), 0x4000);
  // With an empty list Command returns 0 once the text is sent, so the peer expects it but gives
  // no reply.
  peer.Expect("AT&F\r");
  EXPECT_EQ(modem.Command("AT&F", ""), 0);
  EXPECT_TRUE(peer.Finished());
  EXPECT_EQ(peer.Failure(), "");
  // Only waiting: whichever alternative comes first ends it.
  peer.Send("\r\nVCON\r\n");
  EXPECT_EQ(modem.Command("", "ATE1|OK|VCON"), 0x1002);
  // The call that only waited has sent nothing, not even a carriage return.
  EXPECT_EQ(peer.Received(), "AT&F\r");
}

TEST_F(ExchangeFixture, ADLEInTheMiddleGoesToTheDriverAndTheExchangeGoesOn) {
  auto* driver = new TDLEDriver(&modem);
  modem.SetDriver(driver);
  // The text is split because a hex escape takes in every hex digit that follows: "\x10b" would be
  // read as one number.
  peer.Answer("AT+VRX\r",
              "\x10"
              "b\r\nCONNECT\r\n");
  EXPECT_EQ(modem.Command("AT+VRX", "CONNECT"), 0x1000);
  EXPECT_EQ(driver->codes, "b");
}

// Two places and one value: the command is refused before any byte goes out, so at the end the
// peer has received only the second, complete one.
TEST_F(ExchangeFixture, AFormatThatDoesNotFitSendsNothing) {
  EXPECT_EQ(modem.CommandFmt("AT+VTS=[%d,0,%d]", "OK", 933), 0x4000);
  EXPECT_EQ(modem.LastError, leFormat);
  EXPECT_EQ(rig.MessagesAt(4), (std::vector<std::string>{"Invalid command format params"}));
  peer.Answer("AT+VTS=[933,0,150]\r", "OK\r\n");
  EXPECT_EQ(modem.CommandFmt("AT+VTS=[%d,0,%d]", "OK", 933, 150), 0x1000);
  EXPECT_EQ(peer.Received(), "AT+VTS=[933,0,150]\r");
}

TEST_F(ExchangeFixture, ASilentModemEndsTheExchangeWithTheReadTimeOut) {
  // Expected but left without a reply, so the wait can end only by the time-out.
  peer.Expect("ATH0\r");
  EXPECT_EQ(modem.Command("ATH0", "OK"), 0x4000);
  EXPECT_EQ(rig.MessagesAt(4), (std::vector<std::string>{"TimeOut while reading data from modem"}));
}
