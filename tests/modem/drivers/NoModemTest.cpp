/*
 * Checks the driver used when there is no voice modem: its operations answer with -1, an error
 * code and a debug message naming the call. One table of calls is run twice, first against a
 * driver owned by a voice modem, where the message and LastError can be seen, then against a
 * driver without an owner, where only the result is left. The remaining tests cover the class
 * texts with their empty name lists, and follow one dial from the voice modem down to the log
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "modem/drivers/NoModem.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemLogFile.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/Streams.h"
#include "tests/modem/ModemRig.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

using namespace modem;
using classes::MakeOwned;
using modem::testkit::TDebugMessage;

namespace {

// Text is both the exact debug message expected from Run and the label printed when a check on
// that call fails.
struct TCall {
  const char* Text;
  std::function<int32_t(TModemDriver&)> Run;
};

// The arguments are static because the lambdas capture nothing and run after this function has
// returned. They are shared by each table built here, so a driver that wrote to a, b or c in
// SetCompression would change what later runs pass in.
std::vector<TCall> EveryOperation() {
  static rtl::TMemoryStream stream;
  static int32_t a = 3, b = 8000, c = 8;
  static TEventData data{};
  return {
      {"AnswerPhone called", [](TModemDriver& D) { return D.AnswerPhone(); }},
      {"Beep called", [](TModemDriver& D) { return D.Beep(933, 1500); }},
      {"Dial called", [](TModemDriver& D) { return D.Dial("123"); }},
      {"HandleDLE called", [](TModemDriver& D) { return D.HandleDLE('b'); }},
      {"HandleEvent called", [](TModemDriver& D) { return D.HandleEvent(evBusy, data); }},
      {"HangUp called", [](TModemDriver& D) { return D.HangUp(); }},
      {"Init called", [](TModemDriver& D) { return D.Init(); }},
      {"InitVoice called", [](TModemDriver& D) { return D.InitVoice(); }},
      {"PlayDTMF called", [](TModemDriver& D) { return D.PlayDTMF("1"); }},
      {"PlayStream called", [](TModemDriver& D) { return D.PlayStream(stream, 64000); }},
      {"RecordStream called", [](TModemDriver& D) { return D.RecordStream(stream, 64000); }},
      {"RestoreVoiceMode called", [](TModemDriver& D) { return D.RestoreVoiceMode(); }},
      {"SetCompression called", [](TModemDriver& D) { return D.SetCompression(a, b, c); }},
      {"SetDevice called", [](TModemDriver& D) { return D.SetDevice(5); }},
      {"StartPlayStream called", [](TModemDriver& D) { return D.StartPlayStream(); }},
      {"StartRecordStream called", [](TModemDriver& D) { return D.StartRecordStream(); }},
      {"StopDialing called", [](TModemDriver& D) { return D.StopDialing(); }},
      {"StopPlayStream called", [](TModemDriver& D) { return D.StopPlayStream(); }},
      {"StopPlaying called", [](TModemDriver& D) { return D.StopPlaying(); }},
      {"StopRecordStream called", [](TModemDriver& D) { return D.StopRecordStream(); }},
      {"StopRecording called", [](TModemDriver& D) { return D.StopRecording(); }},
      {"StopWaiting called", [](TModemDriver& D) { return D.StopWaiting(); }},
      {"SwitchToDataFax called", [](TModemDriver& D) { return D.SwitchToDataFax("2"); }},
      {"VoiceModeOff called", [](TModemDriver& D) { return D.VoiceModeOff(); }},
      {"VoiceModeOn called", [](TModemDriver& D) { return D.VoiceModeOn(); }},
      {"Wait called", [](TModemDriver& D) { return D.Wait(10); }},
      {"WaitAnswer called", [](TModemDriver& D) { return D.WaitAnswer("OK", 10); }},
  };
}

}  // namespace

TEST(NoModem, EveryOperationReportsItselfAndFailsWithLastError1) {
  auto modem = MakeOwned<TVoiceModem>(nullptr);
  std::vector<TDebugMessage> messages;
  modem->OnDebugMsg = [&](classes::TObject*, int32_t Level, const std::string& S) {
    messages.push_back({Level, S});
  };
  auto* driver = new TNoModem(modem.get());
  modem->SetDriver(driver);
  const std::vector<TCall> calls = EveryOperation();
  // Catches an entry dropped from the table, which the loop below could not notice.
  ASSERT_EQ(calls.size(), 27u);
  for (const TCall& call : calls) {
    messages.clear();
    // Reset together with the messages, so that the error found afterwards was set by this call
    // and not left by the one before.
    modem->LastError = leNone;
    EXPECT_EQ(call.Run(*driver), -1) << call.Text;
    EXPECT_EQ(modem->LastError, leNotImplemented) << call.Text;
    // Comparing the whole vector demands exactly one message, at level 4; an extra one fails just
    // as a wrong text does.
    EXPECT_EQ(messages, (std::vector<TDebugMessage>{{4, call.Text}}));
  }
}

TEST(NoModem, WithoutAModemOnlyTheResultRemains) {
  auto driver = MakeOwned<TNoModem>(nullptr);
  for (const TCall& call : EveryOperation()) EXPECT_EQ(call.Run(*driver), -1) << call.Text;
  // SetCompression takes these by reference and other drivers write their choice back, so the test
  // also proves that this one leaves them alone.
  int32_t compression = 3, rate = 8000, bits = 8;
  driver->SetCompression(compression, rate, bits);
  EXPECT_EQ(compression, 3);
  EXPECT_EQ(rate, 8000);
  EXPECT_EQ(bits, 8);
}

TEST(NoModem, ClassTextsAndEmptyMaps) {
  auto driver = MakeOwned<TNoModem>(nullptr);
  EXPECT_EQ(driver->Description(), "Serial Port");
  EXPECT_EQ(driver->ShortName(), "None");
  EXPECT_EQ(TNoModem::ClassDescription(), "Serial Port");
  rtl::TStringList names;
  EXPECT_EQ(driver->GetDeviceNames(names), 0);
  EXPECT_EQ(names.Count(), 0);
  // With no device names to match, the text of a number gives that number.
  EXPECT_EQ(driver->DeviceFromName("7"), 7);
  // At 8 bits and 8000 samples a second, 8000 bytes would last one second; this driver answers 0
  // instead.
  EXPECT_EQ(driver->DataLengthToTime(0, 8000, 8, 8000), 0);
}

TEST(NoModem, ADialThroughTheVoiceModemLandsInTheDebugLog) {
  testkit::TModemRig rig;
  const testsupport::TTempDir dir("vm-nomodem");
  const auto path = dir / "debug.log";
  auto* log = new TModemLogFile(&rig.Modem());
  log->SetFileName(path.string());
  rig.Modem().SetLogFile(log);
  rig.Modem().Profile()->ModemLogging = true;
  rig.Modem().SetDriver(new TNoModem(&rig.Modem()));
  EXPECT_EQ(rig.Modem().Dial("5551234"), -1);
  EXPECT_EQ(rig.Modem().LastError, leNotImplemented);
  // Closed before the file is read back, so the check sees a finished log.
  log->Close();
  const std::string text = testsupport::FileText(path);
  EXPECT_TRUE(text.ends_with("Dial called\r\n")) << text;
  EXPECT_EQ(rig.Peer().Received(), "");  // nothing was sent to the modem
}
