/*
 * Drives the IS-101 driver through its call handling: answering, hanging up, switching modes,
 * beeps and DTMF. A test first scripts the peer on the pseudo-terminal with the command it should
 * receive and the reply to give, then calls the driver, which blocks until the answer or a
 * time-out, and finally checks the result, the bytes received, LastError and the debug messages.
 * The script has to be in place before the call, because nothing can supply an answer while the
 * driver waits. Some tests build the driver with no modem at all to see what still works.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "modem/drivers/IS101.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/Ticks.h"
#include "tests/modem/drivers/DriverRig.h"

using namespace modem;
using modem::testkit::TDriverRig;

namespace {

// The references are bound to objects inside Rig, so Rig must stay the first member: members are
// initialized in the order of their declaration.
struct IS101Call : ::testing::Test {
  TDriverRig<TIS101> Rig;
  TVoiceModem& Modem = Rig.Modem();
  TIS101& Driver = Rig.Driver();
  modem::testkit::TPtyPeer& Peer = Rig.Peer();
};

}  // namespace

TEST(IS101, ClassTexts) {
  EXPECT_EQ(TIS101::ClassDescription(), "IS-101 compatible modem");
  EXPECT_EQ(TIS101::ClassShortName(), "IS-101");
  const classes::TOwned<TIS101> driver = classes::MakeOwned<TIS101>(nullptr);
  EXPECT_EQ(driver->Description(), "IS-101 compatible modem");
  EXPECT_EQ(driver->ShortName(), "IS-101");
}

TEST(IS101, WithoutAModemEveryExchangeFailsAndTheFlagsStillWork) {
  const classes::TOwned<TIS101> owned = classes::MakeOwned<TIS101>(nullptr);
  TIS101& driver = *owned;
  // AnswerPhone reports failure with a code of its own, the same 0x2003 that a refused answer
  // gives further down, so callers cannot test it for -1.
  EXPECT_EQ(driver.AnswerPhone(), 0x2003);
  EXPECT_EQ(driver.HangUp(), -1);
  EXPECT_EQ(driver.VoiceModeOn(), -1);
  EXPECT_EQ(driver.VoiceModeOff(), -1);
  EXPECT_EQ(driver.RestoreVoiceMode(), -1);
  EXPECT_EQ(driver.SwitchToDataFax("2"), -1);
  EXPECT_EQ(driver.Beep(933, 10), -1);
  EXPECT_EQ(driver.Dial("123"), -1);
  EXPECT_EQ(driver.PlayDTMF("1"), -1);
  EXPECT_EQ(driver.Wait(1), -1);
  EXPECT_EQ(driver.WaitAnswer("OK", 1), -1);
  EXPECT_EQ(driver.HandleDLE('b'), -1);
  EXPECT_EQ(driver.StartPlayStream(), -1);
  EXPECT_EQ(driver.StopPlayStream(), -1);
  EXPECT_EQ(driver.StartRecordStream(), -1);
  EXPECT_EQ(driver.StopRecording(), -1);
  EXPECT_EQ(driver.StopRecordStream(), -1);
  EXPECT_TRUE(driver.RecordStopped());  // set before the modem check

  // The stop requests only need to set their flags, so they succeed without a modem.
  EXPECT_EQ(driver.StopDialing(), 0);
  EXPECT_TRUE(driver.DialStopped());
  EXPECT_EQ(driver.StopWaiting(), 0);
  EXPECT_TRUE(driver.WaitStopped());
  EXPECT_EQ(driver.StopPlaying(), 0);
  EXPECT_TRUE(driver.PlayStopped());
  TEventData data{};
  EXPECT_EQ(driver.HandleEvent(evBusy, data), -2);
  // SetCompression takes these by reference and could replace them; three different values show
  // that each comes back untouched.
  int32_t compression = 7, rate = 9, bits = 3;
  EXPECT_EQ(driver.SetCompression(compression, rate, bits), 0);
  EXPECT_EQ(compression, 7);
  EXPECT_EQ(rate, 9);
  EXPECT_EQ(bits, 3);
  EXPECT_EQ(driver.SetDevice(42), 0);
}

TEST_F(IS101Call, InitIsTheNullDriversAndSendsNothing) {
  EXPECT_EQ(Driver.Init(), -1);
  // LastError tells this -1, an operation the driver does not implement, from a modem that refused
  // or stayed silent.
  EXPECT_EQ(Modem.LastError, leNotImplemented);
  EXPECT_TRUE(Rig.HasMessage(4, "Init called"));
  EXPECT_EQ(Driver.InitVoice(), -1);
  EXPECT_EQ(Peer.Received(), "");
}

// One command and its answer list: the bytes sent, the reply, the result.
TEST_F(IS101Call, CommandsSendTheirStringsAndTestTheirAnswers) {
  // Adapt changes the driver's strings before the call and is left empty where the defaults serve.
  // Sent must match the command byte for byte, including its closing carriage return.
  struct Case {
    const char* Name;
    std::function<void(TIS101&)> Adapt;
    std::function<int32_t(TIS101&)> Call;
    std::string Sent;
    std::string Reply;
    int32_t Result;
  } cases[] = {
      {"answer", {}, [](TIS101& D) { return D.AnswerPhone(); }, "AT+VLS=2A\r", "OK\r\n", 0x200A},
      {"answer refused", {}, [](TIS101& D) { return D.AnswerPhone(); }, "AT+VLS=2A\r", "ERROR\r\n", 0x2003},
      // Only the first alternative answers the phone.
      {"answer second alternative", [](TIS101& D) { D.PickPhoneAnsw = "VCON|OK"; },
       [](TIS101& D) { return D.AnswerPhone(); }, "AT+VLS=2A\r", "OK\r\n", 0x2003},
      {"hang up", {}, [](TIS101& D) { return D.HangUp(); }, "ATH0\r", "OK\r\n", 0},
      {"hang up second alternative", [](TIS101& D) { D.HangUpAnsw = "VCON|OK"; },
       [](TIS101& D) { return D.HangUp(); }, "ATH0\r", "OK\r\n", -1},
      // Voice mode takes any alternative.
      {"voice on", {}, [](TIS101& D) { return D.VoiceModeOn(); }, "AT+FCLASS=8\r", "OK\r\n", 0},
      {"voice on second alternative", [](TIS101& D) { D.VoiceModeOnAnsw = "VCON|OK"; },
       [](TIS101& D) { return D.VoiceModeOn(); }, "AT+FCLASS=8\r", "OK\r\n", 0},
      {"voice on refused", {}, [](TIS101& D) { return D.VoiceModeOn(); }, "AT+FCLASS=8\r", "ERROR\r\n", -1},
      {"restore", {}, [](TIS101& D) { return D.RestoreVoiceMode(); }, "AT+FCLASS=8\r", "OK\r\n", 0},
      {"voice off", {}, [](TIS101& D) { return D.VoiceModeOff(); }, "AT+FCLASS=0\r", "OK\r\n", 0},
      {"voice off unknown answer",
       {},
       [](TIS101& D) { return D.VoiceModeOff(); },
       "AT+FCLASS=0\r",
       "WHAT\r\n",
       -1},
  };
  // A second driver, never linked to a modem, supplies the default answer strings that are put
  // back after each case.
  const classes::TOwned<TIS101> defaults = classes::MakeOwned<TIS101>(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Calling an empty std::function would throw, hence the test.
    if (c.Adapt) c.Adapt(Driver);
    Peer.Answer(c.Sent, c.Reply);
    EXPECT_EQ(c.Call(Driver), c.Result);
    EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
    // All cases share one driver. Without this reset the "VCON|OK" set by one case would still be
    // in force for the cases after it.
    Driver.PickPhoneAnsw = defaults->PickPhoneAnsw;
    Driver.HangUpAnsw = defaults->HangUpAnsw;
    Driver.VoiceModeOnAnsw = defaults->VoiceModeOnAnsw;
  }
}

TEST_F(IS101Call, SwitchToDataFaxSendsTheModeThenAPing) {
  Peer.Answer("AT+FCLASS=2\r", "OK\r\n");
  Peer.Answer("AT\r", "OK\r\n");
  EXPECT_EQ(Driver.SwitchToDataFax("2"), 0);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();

  // A refused mode ends the switch: the received bytes below finish with AT+FCLASS=1 and no AT
  // follows it.
  Peer.Answer("AT+FCLASS=1\r", "ERROR\r\n");
  EXPECT_EQ(Driver.SwitchToDataFax("1"), -1);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
  // Received holds everything since the port was opened, so the first switch is part of it too.
  EXPECT_EQ(Peer.Received(), "AT+FCLASS=2\rAT\rAT+FCLASS=1\r");
}

TEST_F(IS101Call, AModeWithALineEndIsRefusedBeforeAnythingIsSent) {
  // The carriage return would end the mode command early and make the modem run ATZ as a second
  // command, so the argument is refused as a whole.
  EXPECT_EQ(Driver.SwitchToDataFax("0\rATZ"), -1);
  EXPECT_EQ(Modem.LastError, leFormat);
  EXPECT_EQ(Rig.MessagesAt(4),
            (std::vector<std::string>{"SwitchToDataFax: Control character in command argument refused"}));
  EXPECT_EQ(Peer.Received(), "");
}

TEST_F(IS101Call, BeepSendsTheLengthInUnitsAndReadsTheAnswerWhenTheModemSpeaks) {
  // The modem answers at once, so the beep does not wait out its 1500 ms.
  Peer.Answer("AT+VTS=[933,0,150]\r", "OK\r\n");
  // The command carries the length in units of 10 ms: 1500 ms becomes 150.
  EXPECT_EQ(Driver.Beep(933, 1500), 0);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();

  // Length 0 waits for whatever the modem sends.
  Peer.Answer("AT+VTS=[440,0,0]\r", "ERROR\r\n");
  // The driver reads the reply here as well, so ERROR turns into -1.
  EXPECT_EQ(Driver.Beep(440, 0), -1);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
}

TEST_F(IS101Call, BeepWaitsItsLengthWhenTheModemIsSilent) {
  // Expect takes the command and sends nothing back, unlike Answer. The 20 ms go out as 2 units,
  // and the read that follows runs into the rig's one-second port time-out.
  Peer.Expect("AT+VTS=[933,0,2]\r");
  EXPECT_EQ(Driver.Beep(933, 20), -1);  // the answer never comes: the read times out
  EXPECT_TRUE(Rig.HasMessage(4, "TimeOut while reading data from modem"));
}

TEST_F(IS101Call, BeepWithAFormatThatDoesNotFitFails) {
  // The format asks for a string where Beep supplies numbers. The mismatch has to be caught before
  // formatting, and no part of the command may reach the modem.
  Driver.BeepCmd = "AT+VTS=%s";
  EXPECT_EQ(Driver.Beep(933, 100), -1);
  EXPECT_EQ(Modem.LastError, leFormat);
  EXPECT_EQ(Peer.Received(), "");
}

TEST_F(IS101Call, PlayDTMFSendsEveryDigitThenWaitsForTheTones) {
  // With no digits there is no command to build, so the call fails before anything is sent.
  EXPECT_EQ(Driver.PlayDTMF(""), -1);
  EXPECT_EQ(Peer.Received(), "");

  Peer.Answer("AT+VTS=1,2,#\r", "OK\r\n");
  const uint32_t start = rtl::GetTickCount();
  EXPECT_EQ(Driver.PlayDTMF("12#"), 0);
  // The modem's OK arrives at once, yet the call must last as long as the tones: three digits at
  // 500 ms each make 1500 ms.
  EXPECT_GE(rtl::TicksSince(start), 1500u);  // 500 ms a digit
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
}

TEST_F(IS101Call, PlayDTMFWithAFormatThatDoesNotFitReportsAndSendsNothing) {
  // Two digits are played so that the format for a further digit comes into use. Nothing is sent,
  // not even the first digit, so the command must be complete before it goes out.
  Driver.PlayDTMFExtra = ",%d";
  EXPECT_EQ(Driver.PlayDTMF("12"), -1);
  EXPECT_EQ(Modem.LastError, leFormat);
  EXPECT_TRUE(Rig.HasMessage(4, "Invalid DTMF command format params"));
  EXPECT_EQ(Peer.Received(), "");
}

// The result -2 stands apart from 0 for success and -1 for failure: it says that the driver did
// not handle the event and the modem's own handling should go on.
TEST_F(IS101Call, HandleEventLeavesEveryEventToTheModem) {
  TEventData data{};
  for (const int32_t event : {evBusy, evDTMF, evTimeLimit, evStopRequest})
    EXPECT_EQ(Driver.HandleEvent(event, data), -2);
}
