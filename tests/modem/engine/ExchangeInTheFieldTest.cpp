// The command exchange on a real telephone line: rings and caller ID that come unasked, a modem that
// streams without line ends, an application that gives a wait up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemProfile.h"
#include "tests/modem/ModemRig.h"

using namespace modem;
using modem::testkit::TModemRig;

namespace {

struct FieldExchange : ::testing::Test {
  TModemRig rig;
  TVoiceModem& modem = rig.Modem();
  testkit::TPtyPeer& peer = rig.Peer();

  std::vector<int32_t> QueuedEvents() {
    std::vector<int32_t> codes;
    std::unique_ptr<TModemEvent> event;
    while (modem.UnqueueEvent(event) == 0) codes.push_back(event->Event);
    return codes;
  }
};

TEST_F(FieldExchange, RingsAndCallerIdBeforeTheEchoAndTheAnswerAreKeptAndPassedOver) {
  modem.Profile()->CommandEcho = true;
  peer.Answer("ATE1\r",
              "\r\nRING\r\n\r\nDATE = 1217\r\nNMBR=5551234\r\nATE1\r\r\nNAME = JOHN DOE\r\n"
              "040F313231373134303535353531323334EF\r\nRING\r\n\r\nOK\r\n");
  EXPECT_EQ(modem.Command("ATE1", "OK"), 0x1000);
  EXPECT_TRUE(rig.MessagesAt(4).empty()) << rig.MessagesAt(4)[0];
  EXPECT_EQ(QueuedEvents(), (std::vector<int32_t>{evRing, evRing}));
}

TEST_F(FieldExchange, AnAnswerLineWithoutEndFailsAtItsBoundInsteadOfReadingForEver) {
  // More than the bound, then the modem keeps sending.
  peer.Answer("AT+VRX\r", std::string(TVoiceModem::MaxAnswerLength + 100, 'U'));
  peer.Send(std::string(20000, 'U'));
  EXPECT_EQ(modem.Command("AT+VRX", "OK"), 0x4000);
  EXPECT_EQ(modem.LastError, leUnexpectedAnswer);
  EXPECT_EQ(rig.MessagesAt(4), (std::vector<std::string>{"Invalid modem answer"}));
}

TEST_F(FieldExchange, AnApplicationGivesAWaitUpFromItsYield) {
  modem.Profile()->PortTimeOut = 0;  // no time limit: only the application ends the wait
  int yields = 0;
  modem.OnYield = [&](classes::TObject*) {
    if (++yields == 20) modem.WaitsCancelled = true;
  };
  peer.Expect("ATD5551234\r");
  EXPECT_EQ(modem.Command("ATD5551234", "OK|BUSY"), 0x4000);
  EXPECT_EQ(modem.LastError, leCancelled);
  EXPECT_TRUE(rig.HasMessage(4, "Waiting for the modem cancelled"));
  // Nothing goes out while it stays set; Recover clears it.
  EXPECT_EQ(modem.WriteStr("ATH0"), -1);
  modem.OnYield = nullptr;
  peer.Answer("\rAT\r", "\r\nOK\r\n");
  peer.Answer("AT\r", "\r\nOK\r\n");
  EXPECT_EQ(modem.Recover(), 0);
  EXPECT_FALSE(modem.WaitsCancelled);
}

}  // namespace
