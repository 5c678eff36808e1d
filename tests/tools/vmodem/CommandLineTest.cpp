// vmodem without a modem: the command line, the profile in the registry, the driver's lists. These
// commands open no port, which the device that does not exist proves.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/tools/vmodem/VmodemFixture.h"

namespace vmodem_test {
namespace {

// Runs the vmodem program with many command lines and checks its exit status, stdout and stderr as
// a caller would see them. Each test goes through the fixture's Vmodem call, which hands back the
// three results as a TRun. The statuses keep to one scheme: 0 for success, 1 for a command that
// failed, 2 for a command line that was refused. The device path below names nothing that can be
// opened, so a run that is given it and still succeeds has not needed the port; only the last test
// starts a simulated modem.
constexpr const char* kNoDevice = "/nonexistent/ttyS9";

// Counts newline characters, so a last line without its newline is not counted.
int LineCount(const std::string& Text) {
  return static_cast<int>(std::count(Text.begin(), Text.end(), '\n'));
}

// Named is searched for in stderr with its quotes, which makes the match exact: for "12x" the
// message must quote 'x' alone, as a quoted '12x' does not contain it.
struct TUsageCase {
  std::vector<std::string> Args;
  std::string Named;  // what the message must name
};

TEST_F(TVmodemTest, UsageErrorsNameTheWordAndRunNothing) {
  const TUsageCase cases[] = {
      {{}, "no command"},
      {{"fly"}, "'fly'"},
      {{"--speed", "9600", "init"}, "'--speed'"},
      {{"init", "--driver", "IS-101"}, "'--driver'"},
      {{"dial"}, "NUMBER"},
      {{"beep", "933", "long"}, "'long'"},
      {{"wait", "-5"}, "'-5'"},
      {{"dtmf", "12x"}, "'x'"},
      {{"--set", "Baud=9600", "profile"}, "'Baud'"},
      {{"--set", "PortBaudRate=fast", "profile"}, "'fast'"},
      {{"--set", "CommandEcho=maybe", "profile"}, "'maybe'"},
      {{"--set", "=1", "profile"}, "NAME=VALUE"},
      {{"--driver", "Hayes", "drivers"}, "'Hayes'"},
      {{"answering-machine", "--greeting", "hello.raw"}, "--messages"},
      {{"answering-machine", "--greeting", "g", "--messages", "m", "--rings", "0"}, "'0'"},
      {{"answering-machine", "--greeting", "g", "--messages", "m", "--volume", "3"}, "'--volume'"},
      // Names that only the driver knows are judged before anything runs, so the port is not opened.
      {{"--driver", "US Robotics", "--device", kNoDevice, "hangup", "device", "Toaster"}, "'Toaster'"},
      {{"--driver", "US Robotics", "--device", kNoDevice, "compression", "MP3", "8000", "8"}, "'MP3'"},
  };
  // The checks in the loop are EXPECTs, so one failing case does not hide the later ones; the
  // trace adds the words of the case to a failure.
  for (const TUsageCase& usage : cases) {
    SCOPED_TRACE(::testing::PrintToString(usage.Args));
    const TRun run = Vmodem(usage.Args);
    EXPECT_EQ(run.Exit, 2);
    EXPECT_NE(run.Err.find(usage.Named), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("--help"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
}

// A command after --help does not change the result: the usage goes to stdout, the status is 0 and
// stderr stays empty.
TEST_F(TVmodemTest, HelpListsEveryCommand) {
  const TRun run = Vmodem({"--help", "init"});
  EXPECT_EQ(run.Exit, 0);
  for (const char* shown :
       {"Usage: vmodem [OPTIONS] COMMAND", "--set NAME=VALUE", "wait-answer LIST MS",
        "compression METHOD RATE BITS", "command TEXT [ANSWERS]",
        "answering-machine --greeting FILE --messages DIR [--rings N] [--calls N] [--keep wav|rmd|raw]",
        "convert IN OUT [--format NAME] [--rate HZ]", "--format NAME"})
    EXPECT_NE(run.Out.find(shown), std::string::npos) << shown;
  EXPECT_EQ(run.Err, "");
}

// The two runs share only the registry key, so the second can know the values only from there.
// They come back in one normal form: commandecho=yes is printed as CommandEcho=true, and the
// hexadecimal $20 as 2 * 16 = 32.
TEST_F(TVmodemTest, ProfileSavedToTheRegistryLoadsBack) {
  const TRun saved = Vmodem({"--device", kNoDevice, "--set", "PortBaudRate=9600", "--set", "commandecho=yes",
                             "--set", "DialMode=T", "--set", "TransmitGain=$20", "save", "Velmora\\Test"});
  ASSERT_EQ(saved.Exit, 0) << saved.Err;

  // RecMaxLen is set on top of the loaded profile and must not disturb the other values;
  // ModemInitAnsw was given in neither run and must still be printed.
  const TRun loaded =
      Vmodem({"--device", kNoDevice, "--load", "Velmora\\Test", "--set", "RecMaxLen=7", "profile"});
  ASSERT_EQ(loaded.Exit, 0) << loaded.Err;
  for (const char* line : {"PortBaudRate=9600\n", "CommandEcho=true\n", "DialMode=T\n", "TransmitGain=32\n",
                           "RecMaxLen=7\n", "ModemInitAnsw=OK\n"})
    EXPECT_NE(loaded.Out.find(line), std::string::npos) << line << loaded.Out;
}

// Adding or removing a setting changes the 43 here.
TEST_F(TVmodemTest, ProfilePrintsEverySettingInOrder) {
  const TRun run = Vmodem({"profile"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  EXPECT_EQ(LineCount(run.Out), 43);
  // rfind with position 0 can match only at the start, so this tests a prefix: Port and
  // PortBaudRate must come first.
  EXPECT_EQ(run.Out.rfind("Port=2\nPortBaudRate=38400\n", 0), 0u) << run.Out;
  EXPECT_NE(run.Out.find("RecRemoveSilence=false\n"), std::string::npos);
  EXPECT_NE(run.Out.find("\nRawData=false\n"), std::string::npos);
}

// A missing key is a failure of the run, status 1, not a usage error, and no profile of defaults
// may be printed in its place.
TEST_F(TVmodemTest, LoadingAProfileThatIsNotThereFails) {
  const TRun run = Vmodem({"--load", "Velmora\\Missing", "profile"});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_NE(run.Err.find("Velmora\\Missing"), std::string::npos) << run.Err;
  EXPECT_EQ(run.Out, "");
}

// The name is padded to 13 columns before the description: "IS-101" has 6 characters and 7 spaces
// follow.
TEST_F(TVmodemTest, DriversListsWhatDriverAccepts) {
  const TRun run = Vmodem({"drivers"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  EXPECT_NE(run.Out.find("US Robotics  US Robotics\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("IS-101       IS-101 compatible modem\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("None         Serial Port\n"), std::string::npos) << run.Out;
}

// The driver name is given in lower case and must still be accepted. All four lists come from one
// run, so their lines add up: 6 + 5 + 4 + 4 = 19.
TEST_F(TVmodemTest, UsRoboticsListsItsDevicesAndCompressions) {
  const TRun run = Vmodem({"--driver", "us robotics", "--device", kNoDevice, "devices", "play-devices",
                           "record-devices", "compressions"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  // 6 devices, 5 that play, 4 that record, 4 compression methods.
  EXPECT_EQ(LineCount(run.Out), 19) << run.Out;
  const std::string devices =
      "  2  Dialup Line\n  4  Internal Microphone\n  5  External Speaker\n  6  Internal Speaker\n"
      "  7  Local Handset\n  8  Speakerphone\n";
  // The device list must open the output, because devices is the first command given.
  EXPECT_EQ(run.Out.rfind(devices, 0), 0u) << run.Out;
  EXPECT_NE(run.Out.find("  1  GSM/USR 8 bits/sample\n  2  ADPCM/USR 2 bits/sample\n"), std::string::npos);
}

// An empty list is no error: the status is 0 and the remark goes to stderr, so whoever reads
// stdout gets no line that could pass for a device.
TEST_F(TVmodemTest, IS101NamesNoDevices) {
  const TRun run = Vmodem({"--driver", "IS-101", "--device", kNoDevice, "devices", "compressions"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find("devices: the driver has none"), std::string::npos) << run.Err;
}

TEST_F(TVmodemTest, VersionIsOneLine) {
  const TRun run = Vmodem({"--version"});
  EXPECT_EQ(run.Exit, 0);
  EXPECT_TRUE(std::regex_match(run.Out, std::regex("vmodem \\d+\\.\\d+\\.\\d+[.\\d]*\n"))) << run.Out;
}

TEST_F(TVmodemTest, WithoutADriverTheModemIsAskedForItsCommandSet) {
  const std::string device = StartSimulator(kUsRobotics);
  // No --driver is given, so the External Speaker line can appear only when the modem's answers
  // led to the US Robotics driver.
  const TRun run = Vmodem({"--device", device, "devices"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  EXPECT_TRUE(Holds(run.Out, "  5  External Speaker\n")) << run.Out;
  // Asking needs the modem: without one the run says which device is missing.
  const TRun missing = Vmodem({"--device", kNoDevice, "devices"});
  EXPECT_EQ(missing.Exit, 1);
  // The whole of stderr is compared, so any further message, or a change in the wording, fails
  // here.
  EXPECT_EQ(missing.Err, std::string("vmodem: devices failed: Could not open the modem port: ") + kNoDevice +
                             ": No such file or directory\n");
}

}  // namespace
}  // namespace vmodem_test
