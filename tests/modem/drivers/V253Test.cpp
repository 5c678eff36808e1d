/*
 * Checks the V.253 driver, which learns from the modem which voice formats it may use. The peer is
 * scripted with the commands it should receive and the answers to give; InitVoice asks for the
 * method list, ParseMethod turns its lines into formats, and SetCompression later picks from what
 * was kept. So the selection tests must run InitVoice first, which the fixture's helper does with
 * a list of the test's choosing. The others cover registration, names, flow control and device
 * selection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modem/drivers/DriverRegistry.h"
#include "modem/drivers/ModemClasses.h"
#include "modem/drivers/V253.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/StringList.h"
#include "tests/modem/drivers/DriverRig.h"

using namespace modem;
using modem::testkit::TDriverRig;

namespace {

// What a modem of the family lists: one method this driver has no format for, and a range of rates.
constexpr const char* kMethodList =
    "\r\n0,\"SIGNED PCM\",8,0,(7200,8000,11025),(0),(0)\r\n"
    "1,\"UNSIGNED PCM\",8,0,(7200,8000,11025),(0),(0)\r\n"
    "2,\"SIGNED PCM\",16,0,(7200-11025),(0),(0)\r\n"
    "4,\"G.711U\",8,0,(8000),(0),(0)\r\n"
    "140,\"2-BIT ADPCM\",2,0,(8000),(0),(0)\r\n"
    "\r\nOK\r\n";

// Rig must be declared before the references, which are initialised from it.
struct V253 : ::testing::Test {
  TDriverRig<TV253> Rig;
  TVoiceModem& Modem = Rig.Modem();
  TV253& Driver = Rig.Driver();
  modem::testkit::TPtyPeer& Peer = Rig.Peer();

  // Scripts the whole InitVoice exchange, in which only the answer to the list query varies. An
  // ERROR there is allowed too, since InitVoice is expected to return 0 either way. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void InitVoiceWith(const std::string& MethodList) {
    Peer.Answer("AT+FCLASS=8\r", "OK\r\n");
    Peer.Answer("AT+VSM=?\r", MethodList);
    for (const char* command : {"AT+VSD=128,20\r", "AT+VGT=128\r", "AT+VGR=128\r", "AT+VCID=1\r"})
      Peer.Answer(command, "OK\r\n");
    ASSERT_EQ(Driver.InitVoice(), 0);
    ASSERT_TRUE(Rig.PeerDone()) << Peer.Failure();
  }
};

}  // namespace

TEST(V253Registration, TheProgramFindsItUnderItsDescription) {
  RegisterModemClasses();
  const TModemDriverClass* driverClass = nullptr;
  // The lookup ignores case: the description is written V.253.
  ASSERT_TRUE(FindModemDriver("v.253", driverClass));
  EXPECT_EQ(driverClass->Description(), "V.253");
  const classes::TOwned<TVoiceModem> modem = classes::MakeOwned<TVoiceModem>(nullptr);
  modem->Profile()->ModemName = "V.253";
  EXPECT_NE(dynamic_cast<TV253*>(modem->Driver()), nullptr);
}

// A line is accepted when it has a numeric method, a quoted name known at the given bits, and at
// least one rate. The name is compared without regard to case. Compression is the driver's own
// number and Method the modem's: IMA ADPCM is 5 here but 129 on the line. A range such as
// 7200-11025 yields just its two ends.
TEST(V253Methods, ReadTheModemsListAsVoiceFormats) {
  struct Case {
    const char* Line;
    bool Known;
    int32_t Compression, Method, Bits;
    std::vector<int32_t> Rates;
  } cases[] = {
      {"1,\"UNSIGNED PCM\",8,0,(7200,8000,11025),(0),(0)", true, 8, 1, 8, {7200, 8000, 11025}},
      {"0,\"signed pcm\",8,0,(8000),(0),(0)", true, 9, 0, 8, {8000}},
      {"2,\"SIGNED PCM\",16,0,(7200-11025),(0),(0)", true, 12, 2, 16, {7200, 11025}},
      {"129,\"IMA ADPCM\",4,0,(8000),(0),(0)", true, 5, 129, 4, {8000}},
      {"5,\"G.711A\",8,0,(8000),(0),(0)", true, 7, 5, 8, {8000}},
      {"140,\"2-BIT ADPCM\",2,0,(8000),(0),(0)", false, 0, 0, 0, {}},  // no format of ours
      {"0,\"SIGNED PCM\",4,0,(8000),(0),(0)", false, 0, 0, 0, {}},     // the name at other bits
      {"x,\"SIGNED PCM\",8,0,(8000),(0),(0)", false, 0, 0, 0, {}},
      {"0,SIGNED PCM,8,0,(8000)", false, 0, 0, 0, {}},
      {"0,\"SIGNED PCM\",8,0,()", false, 0, 0, 0, {}},
      {"OK", false, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    TV253::TMethod method;
    ASSERT_EQ(TV253::ParseMethod(c.Line, method), c.Known);
    // For a refused line only the return value counts; the zeros in its table row are not
    // compared.
    if (!c.Known) continue;
    EXPECT_EQ(method.Compression, c.Compression);
    EXPECT_EQ(method.Method, c.Method);
    EXPECT_EQ(method.BitsPerSample, c.Bits);
    EXPECT_EQ(method.Rates, c.Rates);
  }
}

TEST_F(V253, NamesItsCompressionsByTheVoiceFormatsAndItsDevices) {
  rtl::TStringList list;
  Driver.GetCompressionNames(list);
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(list[i]);
  // The order of the list is not that of the numbers: linear8u is 8, while ulaw, further down, is
  // 6.
  EXPECT_EQ(names, (std::vector<std::string>{"linear8u", "linear8s", "linear16", "ulaw", "alaw", "ima4"}));
  EXPECT_EQ(Driver.CompressionFromName("ULAW"), 6);
  EXPECT_EQ(Driver.DeviceFromName("Local Handset"), 7);
  EXPECT_EQ(Driver.DeviceFromName("External Speaker"), 5);
}

// Verbose results are requested only after flow control was accepted; a refusal of the first
// command ends Init with -1.
TEST_F(V253, InitSetsFlowControlAndVerboseResults) {
  Peer.Answer("AT+IFC=2,2\r", "OK\r\n");
  Peer.Answer("ATV1\r", "OK\r\n");
  EXPECT_EQ(Driver.Init(), 0);
  EXPECT_EQ(Rig.States(), (std::vector<int32_t>{stInitializing, stIdle}));
  Peer.Answer("AT+IFC=2,2\r", "ERROR\r\n");
  EXPECT_EQ(Driver.Init(), -1);
  EXPECT_TRUE(Rig.HasMessage(3, "Can't turn on hardware flow control"));
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
}

TEST_F(V253, InitVoiceLearnsTheMethodsAndSelectsByThem) {
  InitVoiceWith(kMethodList);
  // The list has five methods, but the 2-bit ADPCM line matches no format of the driver and is
  // dropped.
  ASSERT_EQ(Driver.Methods().size(), 4u);

  // Two kinds of refusal are told apart: a listed method at a rate it lacks returns -1 and leaves
  // LastError alone, while a method absent from the list sets leIllegalCompression. In both cases
  // no command is scripted, since the driver decides from the stored list.
  struct Case {
    int32_t Compression, Rate;
    const char* Command;  // nothing is sent when empty
    int32_t Result, Bits, LastError;
  } cases[] = {
      {0, 0, "AT+VSM=1,8000\r", 0, 8, leNone},  // the driver's choice: linear8u at 8000
      {9, 11025, "AT+VSM=0,11025\r", 0, 8, leNone}, {12, 7200, "AT+VSM=2,7200\r", 0, 16, leNone},
      {6, 8000, "AT+VSM=4,8000\r", 0, 8, leNone},   {6, 11025, "", -1, 0, leNone},  // a rate it did not list
      {7, 8000, "", -1, 0, leIllegalCompression},  // alaw: not listed by this modem
      {5, 8000, "", -1, 0, leIllegalCompression},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Compression);
    if (*c.Command != '\0') Peer.Answer(c.Command, "OK\r\n");
    Modem.LastError = leNone;
    int32_t compression = c.Compression, rate = c.Rate, bits = 0;
    EXPECT_EQ(Driver.SetCompression(compression, rate, bits), c.Result);
    EXPECT_EQ(Modem.LastError, c.LastError);
    // After a refusal bits has no agreed value, so it is compared on success only.
    if (c.Result == 0) {
      EXPECT_EQ(bits, c.Bits);
    }
    EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
  }
}

// An empty result is not remembered as final: SetCompression repeats the query before it gives up,
// so the script needs a second answer.
TEST_F(V253, AModemWithoutAListHasNoCompressionToSelect) {
  InitVoiceWith("\r\nERROR\r\n");
  EXPECT_TRUE(Rig.HasMessage(3, "The modem lists no voice compression method this driver knows"));
  // Asked again when a compression is chosen; still nothing.
  Peer.Answer("AT+VSM=?\r", "\r\nERROR\r\n");
  int32_t compression = 8, rate = 8000, bits = 0;
  EXPECT_EQ(Driver.SetCompression(compression, rate, bits), -1);
  EXPECT_EQ(Modem.LastError, leIllegalCompression);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
}

// Here the modem's answer decides: ERROR makes SetDevice return -1 even for a known device. Device
// 9 is refused as unknown, with no command scripted for it.
TEST_F(V253, SelectsDevicesWithItsLineSelect) {
  for (const auto& [device, command] : {std::pair{1, "AT+VLS=0\r"}, std::pair{2, "AT+VLS=1\r"},
                                        std::pair{7, "AT+VLS=2\r"}, std::pair{8, "AT+VLS=5\r"}}) {
    Peer.Answer(command, "OK\r\n");
    EXPECT_EQ(Driver.SetDevice(device), 0) << device;
  }
  EXPECT_EQ(Driver.SetDevice(9), -1);
  EXPECT_EQ(Modem.LastError, leUnknownDevice);
  Peer.Answer("AT+VLS=1\r", "ERROR\r\n");
  EXPECT_EQ(Driver.SetDevice(2), -1);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
}
