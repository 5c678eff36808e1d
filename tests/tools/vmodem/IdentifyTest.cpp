// Auto-detection: vmodem asks each simulator type who it is and links the driver of its command set,
// and a device that answers as no modem does is not taken for one.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

#include "platform/rtl/Format.h"
#include "tests/support/PtyPeer.h"
#include "tests/tools/vmodem/VmodemFixture.h"

namespace vmodem_test {
namespace {

class TIdentifyTest : public TVmodemTest, public ::testing::WithParamInterface<TDialect> {};

TEST_P(TIdentifyTest, AutoPicksTheDriverOfTheCommandSet) {
  const std::string device = StartSimulator(GetParam());
  const TRun identify = Vmodem({"--device", device, "--driver", "auto", "identify"});
  ASSERT_EQ(identify.Exit, 0) << identify.Err;
  EXPECT_NE(identify.Out.find("ATI0: "), std::string::npos) << identify.Out;
  EXPECT_NE(identify.Out.find(std::string("driver: ") + GetParam().Driver + "\n"), std::string::npos)
      << identify.Out;

  // The driver it picked is the one that then runs the commands.
  const TRun beep = Vmodem({"--device", device, "--driver", "auto", "--set", "PortTimeOut=3", "voice-on",
                            "beep", "933", "100", "voice-off"});
  ASSERT_EQ(beep.Exit, 0) << beep.Err;
  EXPECT_NE(SimulatorLog().find(std::string("< ") + GetParam().ToneCmd + "[933,0,"), std::string::npos)
      << SimulatorLog();
}

TEST_F(TVmodemTest, IdentifyFailsOnADeviceThatSendsNoModemsAnswers) {
  // Lines without end: each query gives up after a few dozen of them instead of reading for ever.
  testsupport::TPtyPeer noise;
  noise.Expect("ATI0\r", kGenerous);
  for (int i = 0; i < 40; ++i) {
    std::string lines;
    for (int j = 0; j < 25; ++j) lines += rtl::Format("\r\nNOISE %d\r\n", i * 25 + j);
    noise.Send(lines);
  }
  const auto start = std::chrono::steady_clock::now();
  const TRun run = Vmodem({"--device", noise.DeviceName(), "--driver", "None", "--set", "PortTimeOut=2",
                           "--set", "PortReadDelay=2", "identify"});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_TRUE(std::regex_match(
      run.Err, std::regex("vmodem: identify failed: no answer ended in OK: the device on " +
                          noise.DeviceName() + " is not a modem \\(its last line: NOISE \\d+\\)\n")))
      << run.Err;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2 * 6)) << run.Err;
}

INSTANTIATE_TEST_SUITE_P(CommandSets, TIdentifyTest, ::testing::Values(kIs101, kUsRobotics, kV253),
                         DialectName);

}  // namespace
}  // namespace vmodem_test
