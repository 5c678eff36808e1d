// Auto-detection: vmodem asks each simulator type who it is and links the driver of its command set.

#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(CommandSets, TIdentifyTest, ::testing::Values(kIs101, kUsRobotics, kV253),
                         DialectName);

}  // namespace
}  // namespace vmodem_test
