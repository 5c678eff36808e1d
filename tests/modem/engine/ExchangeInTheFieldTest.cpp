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
  TModemRig Rig;
  TVoiceModem& Modem = Rig.Modem();
  testkit::TPtyPeer& Peer = Rig.Peer();

  std::vector<int32_t> QueuedEvents() {
    std::vector<int32_t> codes;
    std::unique_ptr<TModemEvent> event;
    while (Modem.UnqueueEvent(event) == 0) codes.push_back(event->Event);
    return codes;
  }
};

TEST_F(FieldExchange, RingsAndCallerIdBeforeTheEchoAndTheAnswerAreKeptAndPassedOver) {
  Modem.Profile()->CommandEcho = true;
  Peer.Answer("ATE1\r",
              "\r\nRING\r\n\r\nDATE = 1217\r\nNMBR=5551234\r\nATE1\r\r\nNAME = JOHN DOE\r\n"
              "040F313231373134303535353531323334EF\r\nRING\r\n\r\nOK\r\n");
  EXPECT_EQ(Modem.Command("ATE1", "OK"), 0x1000);
  EXPECT_TRUE(Rig.MessagesAt(4).empty()) << Rig.MessagesAt(4)[0];
  EXPECT_EQ(QueuedEvents(), (std::vector<int32_t>{evRing, evRing}));
}

TEST_F(FieldExchange, AnAnswerLineWithoutEndFailsAtItsBoundInsteadOfReadingForEver) {
  // More than the bound, then the modem keeps sending.
  Peer.Answer("AT+VRX\r", std::string(TVoiceModem::kMaxAnswerLength + 100, 'U'));
  Peer.Send(std::string(20000, 'U'));
  EXPECT_EQ(Modem.Command("AT+VRX", "OK"), 0x4000);
  EXPECT_EQ(Modem.LastError, leUnexpectedAnswer);
  EXPECT_EQ(Rig.MessagesAt(4), (std::vector<std::string>{"Invalid modem answer"}));
}

TEST_F(FieldExchange, AnApplicationGivesAWaitUpFromItsYield) {
  Modem.Profile()->PortTimeOut = 0;  // no time limit: only the application ends the wait
  int yields = 0;
  Modem.OnYield = [&](classes::TObject*) {
    if (++yields == 20) Modem.WaitsCancelled = true;
  };
  Peer.Expect("ATD5551234\r");
  EXPECT_EQ(Modem.Command("ATD5551234", "OK|BUSY"), 0x4000);
  EXPECT_EQ(Modem.LastError, leCancelled);
  EXPECT_TRUE(Rig.HasMessage(4, "Waiting for the modem cancelled"));
  // Nothing goes out while it stays set; Recover clears it.
  EXPECT_EQ(Modem.WriteStr("ATH0"), -1);
  Modem.OnYield = nullptr;
  Peer.Answer("\rAT\r", "\r\nOK\r\n");
  Peer.Answer("AT\r", "\r\nOK\r\n");
  EXPECT_EQ(Modem.Recover(), 0);
  EXPECT_FALSE(Modem.WaitsCancelled);
}

}  // namespace
