/*
 * Checks the US Robotics driver against a scripted peer: a test queues the command it expects with
 * the answer to give, calls the driver, then compares results, messages, states and queued events.
 * PeerDone shows whether the script was used up, so a command that was left out is noticed as well
 * as a wrong one. The tests go from finding the driver by name through initialisation, compression
 * and device selection to DLE codes, data lengths and the end of a play. Several of them pin down
 * which refusals by the modem make an operation fail and which are only reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modem/drivers/DriverRegistry.h"
#include "modem/drivers/ModemClasses.h"
#include "modem/drivers/USRobotics.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "tests/modem/drivers/DriverRig.h"

using namespace modem;
using modem::testkit::TDriverRig;
using modem::testkit::TSeenEvent;

namespace {

// Rig has to stay the first member: the references below are initialised from it, and members are
// initialised in the order of their declaration.
struct USRobotics : ::testing::Test {
  TDriverRig<TUSRobotics> Rig;
  TVoiceModem& Modem = Rig.Modem();
  TUSRobotics& Driver = Rig.Driver();
  modem::testkit::TPtyPeer& Peer = Rig.Peer();

  // Takes the listing method as a member pointer, so that one helper serves the compression, play
  // device and record device lists, and copies the result into a vector that can be compared
  // whole.
  std::vector<std::string> Names(int32_t (TModemDriver::*List)(rtl::TStringList&)) {
    rtl::TStringList list;
    (Driver.*List)(list);
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list[i]);
    return names;
  }
};

}  // namespace

// The lookup goes by description and ignores case. IS-101 and None are not found even after
// registration, although driver classes for both exist.
TEST(USRoboticsRegistration, TheProgramFindsItUnderItsDescription) {
  RegisterModemClasses();
  RegisterModemClasses();  // a second start-up changes nothing
  const TModemDriverClass* driverClass = nullptr;
  ASSERT_TRUE(FindModemDriver("us robotics", driverClass));
  EXPECT_EQ(driverClass->Description(), "US Robotics");
  EXPECT_EQ(driverClass->ShortName(), "US Robotics");
  EXPECT_FALSE(FindModemDriver("IS-101", driverClass));
  EXPECT_FALSE(FindModemDriver("None", driverClass));

  // A voice modem whose profile names it creates its own.
  const classes::TOwned<TVoiceModem> modem = classes::MakeOwned<TVoiceModem>(nullptr);
  // SetDriver is not called here: the name in the profile alone has to lead to a driver of the
  // right class, with the modem as its owner.
  modem->Profile()->ModemName = "US Robotics";
  auto* driver = dynamic_cast<TUSRobotics*>(modem->Driver());
  ASSERT_NE(driver, nullptr);
  EXPECT_EQ(driver->Owner(), modem.get());
  EXPECT_EQ(driver->Modem(), modem.get());
}

TEST_F(USRobotics, MapsNameCompressionsAndDevices) {
  EXPECT_EQ(Names(&TModemDriver::GetCompressionNames),
            (std::vector<std::string>{"GSM/USR 8 bits/sample", "ADPCM/USR 2 bits/sample",
                                      "ADPCM/USR 3 bits/sample", "ADPCM/USR 4 bits/sample"}));
  EXPECT_EQ(Names(&TModemDriver::GetPlayDeviceNames),
            (std::vector<std::string>{"Dialup Line", "External Speaker", "Internal Speaker", "Local Handset",
                                      "Speakerphone"}));
  EXPECT_EQ(
      Names(&TModemDriver::GetRecordDeviceNames),
      (std::vector<std::string>{"Dialup Line", "Internal Microphone", "Local Handset", "Speakerphone"}));
  // Names are matched without regard to case. The numbers are those that SetDevice and
  // SetCompression take, so a changed number here also changes which command is sent there.
  EXPECT_EQ(Driver.DeviceFromName("speakerphone"), 8);
  EXPECT_EQ(Driver.CompressionFromName("adpcm/usr 3 bits/sample"), 3);
  // No device has the number 3, so its name is just the number as text.
  EXPECT_EQ(Driver.DeviceName(3), "3");
}

TEST_F(USRobotics, InheritedOperationsSendItsOwnStrings) {
  Peer.Answer("AT#VLS=0A\r", "VCON\r\n");
  // The VCON answer is passed on as the code 0x200A, not turned into 0 as in the calls below.
  EXPECT_EQ(Driver.AnswerPhone(), 0x200A);
  // The duration goes out in tenths of a second: 1500 ms becomes 15.
  Peer.Answer("AT#VTS=[933,0,15]\r", "OK\r\n");
  EXPECT_EQ(Driver.Beep(933, 1500), 0);
  // Starting a play first pings with AT, then switches the echo off and begins transmission in a
  // single command, whose good answer is CONNECT and not OK.
  Peer.Answer("AT\r", "OK\r\n");
  Peer.Answer("ATE0#VTX\r", "CONNECT\r\n");
  EXPECT_EQ(Driver.StartPlayStream(), 0);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
  // Counted before the call: the byte may be on the line before the wait starts.
  const size_t sent = Peer.Received().size();
  // Stopping a recording sends the single byte DLE and waits for no answer, so the test itself
  // must wait for the byte to arrive before it looks at what was received.
  EXPECT_EQ(Driver.StopRecording(), 0);
  EXPECT_TRUE(Peer.WaitReceived(sent + 1));
  EXPECT_TRUE(Peer.Received().ends_with("ATE0#VTX\r\x10"));
}

// Init sends two commands and fails on the first refusal: in the last round ATX4 is not scripted,
// because a refused flow control command ends the sequence. The state returns to idle after
// failures too. The message texts are compared exactly, spelling included.
TEST_F(USRobotics, InitSetsFlowControlAndResultMessages) {
  Peer.Answer("AT&H1&R2&I0\r", "OK\r\n");
  Peer.Answer("ATX4\r", "OK\r\n");
  EXPECT_EQ(Driver.Init(), 0);
  EXPECT_EQ(Rig.States(), (std::vector<int32_t>{stInitializing, stIdle}));
  EXPECT_TRUE(Rig.HasMessage(1, "Initializing US Robotics voice modem"));

  Peer.Answer("AT&H1&R2&I0\r", "OK\r\n");
  Peer.Answer("ATX4\r", "ERROR\r\n");
  EXPECT_EQ(Driver.Init(), -1);
  EXPECT_TRUE(Rig.HasMessage(3, "Can't set extendedd verbal result messages"));

  Peer.Answer("AT&H1&R2&I0\r", "ERROR\r\n");
  EXPECT_EQ(Driver.Init(), -1);
  EXPECT_TRUE(Rig.HasMessage(3, "Can't turn on hardware flow control"));
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
  EXPECT_EQ(Modem.State(), stIdle);
}

// The first round fixes the commands for the default profile, the second shows how profile values
// are converted. A gain of 50 is sent as 127, which is 50 * 255 / 100 rounded down, and the port
// rate is sent in units of 2400, so 115200 becomes 48. The order of the commands is part of what
// is checked.
TEST_F(USRobotics, InitVoiceSendsTheProfilesSettings) {
  const char* commands[] = {"AT#VTD=3F,3F,3F\r",   "AT#VSP=20\r",  "AT#VSS=1\r",
                            "AT#VSD=0\r",          "AT#VGT=191\r", "AT#VGR=191\r",
                            "AT#VRA=45#VRN=120\r", "AT#BDR=16\r",  "ATS30=60\r"};
  for (const char* command : commands) Peer.Answer(command, "OK\r\n");
  EXPECT_EQ(Driver.InitVoice(), 0);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
  // Level 3 is not kept for failures: a run with no refusal leaves this one success message there.
  EXPECT_EQ(Rig.MessagesAt(3), (std::vector<std::string>{"DLE reponses setup successful"}));

  TModemProfile& profile = Rig.Profile();
  profile.RecSilenceLen = 7;
  profile.RecSilenceSens = 100;
  profile.RecRemoveSilence = true;
  profile.TransmitGain = 50;
  profile.ReceiveGain = 0;
  profile.RingbackGoesAway = 1;
  profile.RingbackNeverCame = 2;
  profile.PortBaudRate = 115200;
  const char* adapted[] = {"AT#VTD=3F,3F,3F\r", "AT#VSP=7\r",   "AT#VSS=3\r",
                           "AT#VSD=1\r",        "AT#VGT=127\r", "AT#VGR=0\r",
                           "AT#VRA=1#VRN=2\r",  "AT#BDR=48\r",  "ATS30=60\r"};
  for (const char* command : adapted) Peer.Answer(command, "OK\r\n");
  EXPECT_EQ(Driver.InitVoice(), 0);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
}

// A refused setting is reported but neither stops the sequence nor changes the result, so all nine
// commands go out and InitVoice still returns 0. The first six refusals are reported at level 3,
// the last three at level 4.
TEST_F(USRobotics, InitVoiceGoesOnThroughEveryRefusal) {
  const char* commands[] = {"AT#VTD=3F,3F,3F\r",   "AT#VSP=20\r",  "AT#VSS=1\r",
                            "AT#VSD=0\r",          "AT#VGT=191\r", "AT#VGR=191\r",
                            "AT#VRA=45#VRN=120\r", "AT#BDR=16\r",  "ATS30=60\r"};
  for (const char* command : commands) Peer.Answer(command, "ERROR\r\n");
  EXPECT_EQ(Driver.InitVoice(), 0);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
  EXPECT_EQ(Rig.MessagesAt(3),
            (std::vector<std::string>{"Can't set DLE responses", "Can't set silence detection period",
                                      "Can't set silence detection sensitivity", "Can't set silence deletion",
                                      "Can't set transmit gain", "Can't set receive gain"}));
  std::vector<std::string> errors;
  // The general message about an ERROR answer also arrives at level 4; it is filtered out to leave
  // the texts that belong to InitVoice.
  for (const std::string& m : Rig.MessagesAt(4))
    if (m != "Modem returned ERROR") errors.push_back(m);
  EXPECT_EQ(errors, (std::vector<std::string>{"Can't set ringback timeouts",
                                              "Can't select required modem/DTE baud rate",
                                              "Can't sen deadman timer"}));
  EXPECT_EQ(Rig.States(), (std::vector<int32_t>{stInitializing, stIdle}));
}

// Only the answer to AT#CLS=8 decides the result. A refused rate is reported and the deadman timer
// is still sent, but a refused AT#CLS=8 ends the call at once, as the full list of received bytes
// shows.
TEST_F(USRobotics, RestoreVoiceModeRepeatsTheRateAndTheDeadmanTimer) {
  Peer.Answer("AT#CLS=8\r", "OK\r\n");
  Peer.Answer("AT#BDR=16\r", "ERROR\r\n");
  Peer.Answer("ATS30=60\r", "OK\r\n");
  EXPECT_EQ(Driver.RestoreVoiceMode(), 0);
  EXPECT_TRUE(Rig.HasMessage(4, "Can't select required modem/DTE baud rate"));

  Peer.Answer("AT#CLS=8\r", "ERROR\r\n");
  EXPECT_EQ(Driver.RestoreVoiceMode(), -1);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
  EXPECT_EQ(Peer.Received(), "AT#CLS=8\rAT#BDR=16\rATS30=60\rAT#CLS=8\r");
}

TEST_F(USRobotics, SetCompressionChoosesGSMOrADPCMAt8000Samples) {
  // All three are passed by reference. Zeros leave the choice to the driver, which writes back
  // compression 1 at 8000 samples and 8 bits; the later calls reuse that rate.
  int32_t compression = 0, rate = 0, bits = 0;
  Peer.Answer("AT#VSM=128,8000\r", "OK\r\n");
  EXPECT_EQ(Driver.SetCompression(compression, rate, bits), 0);
  EXPECT_EQ(compression, 1);
  EXPECT_EQ(rate, 8000);
  EXPECT_EQ(bits, 8);

  compression = 3;
  // The ADPCM variants share method 129 and differ in the second command, whose value equals both
  // the compression number and the bits per sample. GSM needs no such command.
  Peer.Answer("AT#VSM=129,8000\r", "OK\r\n");
  Peer.Answer("AT#VBS=3\r", "OK\r\n");
  EXPECT_EQ(Driver.SetCompression(compression, rate, bits), 0);
  EXPECT_EQ(bits, 3);

  compression = 4;
  Peer.Answer("AT#VSM=129,8000\r", "ERROR\r\n");
  // A refusal by the modem, at either command, gives 0x4000, unlike the -1 for values the driver
  // itself rejects.
  EXPECT_EQ(Driver.SetCompression(compression, rate, bits), 0x4000);
  compression = 2;
  Peer.Answer("AT#VSM=129,8000\r", "OK\r\n");
  Peer.Answer("AT#VBS=2\r", "ERROR\r\n");
  EXPECT_EQ(Driver.SetCompression(compression, rate, bits), 0x4000);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
}

// Both values are checked before anything is sent. An illegal rate leaves LastError untouched,
// while an illegal compression sets it.
TEST_F(USRobotics, SetCompressionRefusesIllegalValuesWithoutSending) {
  const size_t sent = Peer.Received().size();
  int32_t compression = 1, rate = 11025, bits = 0;
  Modem.LastError = leNone;
  EXPECT_EQ(Driver.SetCompression(compression, rate, bits), -1);
  EXPECT_TRUE(Rig.HasMessage(3, "US Robotics: Illegal sample rate (11025)"));
  EXPECT_EQ(Modem.LastError, leNone);

  compression = 5;
  rate = 8000;
  EXPECT_EQ(Driver.SetCompression(compression, rate, bits), -1);
  EXPECT_TRUE(Rig.HasMessage(3, "US Robotics: Illegal voice compression method (5)"));
  EXPECT_EQ(Modem.LastError, leIllegalCompression);
  EXPECT_EQ(Peer.Received().size(), sent);
}

TEST_F(USRobotics, SetDeviceSendsTheVoicePathOfItsTable) {
  const std::pair<int32_t, const char*> devices[] = {
      {1, "AT#VLS=0H0\r"}, {2, "AT#VLS=0\r"}, {4, "AT#VLS=3\r"}, {5, "AT#VLS=2\r"},
      {6, "AT#VLS=4\r"},   {7, "AT#VLS=1\r"}, {8, "AT#VLS=6\r"}};
  for (const auto& [device, command] : devices) {
    Peer.Answer(command, "VCON\r\n");
    EXPECT_EQ(Driver.SetDevice(device), 0) << device;
  }
  // The answer does not decide.
  Peer.Answer("AT#VLS=2\r", "ERROR\r\n");
  EXPECT_EQ(Driver.SetDevice(5), 0);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();

  const size_t sent = Peer.Received().size();
  // 3 lies inside the range of known numbers but has no entry, so a plain range check in the
  // driver would not be enough.
  for (const int32_t device : {0, 3, 9, -1}) {
    Modem.LastError = leNone;
    EXPECT_EQ(Driver.SetDevice(device), -1);
    EXPECT_EQ(Modem.LastError, leUnknownDevice);
    EXPECT_TRUE(Rig.HasMessage(3, "US Robotics: Unknown output device (" + std::to_string(device) + ")"));
  }
  EXPECT_EQ(Peer.Received().size(), sent);
}

// The same code is treated differently by state: while playing or recording, d and i are dropped
// with a level 5 message and still count as handled. While waiting, d, t and b each queue an
// event, and an unknown code returns -1 and queues nothing.
TEST_F(USRobotics, HandleDLEIgnoresDialToneWhileVoiceDataFlows) {
  Modem.SetState(stPlaying);
  EXPECT_EQ(Driver.HandleDLE('d'), 0);
  EXPECT_TRUE(Rig.HasMessage(5, "HandleDLE: Ignoring <DLE> <d> because the modem is PLAYING"));
  Modem.SetState(stRecording);
  EXPECT_EQ(Driver.HandleDLE('i'), 0);
  EXPECT_TRUE(Rig.HasMessage(5, "HandleDLE: Ignoring <DLE> <i> because the modem is RECORDING"));
  EXPECT_EQ(Modem.QueuedEventCount(), 0);

  Modem.SetState(stWaiting);
  EXPECT_EQ(Driver.HandleDLE('d'), 0);
  EXPECT_EQ(Driver.HandleDLE('t'), 0);
  EXPECT_EQ(Driver.HandleDLE('b'), 0);
  EXPECT_EQ(Driver.HandleDLE('x'), -1);
  EXPECT_EQ(Rig.TakeQueued(), (std::vector<TSeenEvent>{{evDialTone, 0}, {evOffHook, 0}, {evBusy, 0}}));
  Modem.SetState(stIdle);
}

TEST(USRoboticsDataLength, GSMHas38BytesFor160Samples) {
  const classes::TOwned<TUSRobotics> driver = classes::MakeOwned<TUSRobotics>(nullptr);
  // 3800 bytes are 100 blocks of 38, so 16000 samples, or 2000 ms at 8000 a second.
  EXPECT_EQ(driver->DataLengthToTime(1, 8000, 8, 3800), 2000);
  EXPECT_EQ(driver->DataLengthToTime(1, 8000, 8, 1900), 1000);
  // 2000 bytes hold 8000 samples of 2 bits, which last 1000 ms.
  EXPECT_EQ(driver->DataLengthToTime(2, 8000, 2, 2000), 1000);  // ADPCM: the IS-101 rule
  // 100 samples of 8 bits at 4 a second last 25 seconds.
  EXPECT_EQ(driver->DataLengthToTime(1, 4, 8, 100), 25000);     // no GSM rate: the IS-101 rule
}

TEST_F(USRobotics, StopPlayStreamTurnsTheEchoBackOn) {
  // Without the echo: the end of the data, then a ping.
  Peer.Answer("\x10\x03", "OK\r\n");
  Peer.Answer("AT\r", "OK\r\n");
  EXPECT_EQ(Driver.StopPlayStream(), 0);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
  // The literal is split because a hex escape takes in all the hex digits that follow: joined
  // together, the A of AT would become part of the escape.
  EXPECT_EQ(Peer.Received(),
            "\x10\x03"
            "AT\r");

  // With the echo, which StartPlayCmd switched off: ATE1, then the ping and its echo.
  Rig.Profile().CommandEcho = true;
  // VCON is accepted as the end of the play just as OK is.
  Peer.Answer("\x10\x03", "VCON\r\n");
  Peer.Answer("ATE1\r", "ATE1\r\nOK\r\n");
  Peer.Answer("AT\r", "AT\r\nOK\r\n");
  EXPECT_EQ(Driver.StopPlayStream(), 0);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();

  // An interrupted play ends with DLE CAN.
  Rig.Profile().CommandEcho = false;
  // Called before StopPlayStream, it changes the closing sequence from DLE ETX to a zero byte and
  // DLE CAN.
  Driver.StopPlaying();
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end.
  Peer.Answer(std::string("\x00\x10\x18", 3), "OK\r\n");
  Peer.Answer("AT\r", "OK\r\n");
  EXPECT_EQ(Driver.StopPlayStream(), 0);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
}

// The refused ATE1 makes the whole call fail, although the modem had already accepted the end of
// the data.
TEST_F(USRobotics, StopPlayStreamFailsWhenTheEchoDoesNotComeBack) {
  Rig.Profile().CommandEcho = true;
  Peer.Answer("\x10\x03", "OK\r\n");
  Peer.Answer("ATE1\r", "ERROR\r\n");
  EXPECT_EQ(Driver.StopPlayStream(), -1);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
}
