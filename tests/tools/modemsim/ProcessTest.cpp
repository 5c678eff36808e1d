// The simulator as a program: its command line, its device link, signals, and hosts that come and go.

#include "tests/tools/modemsim/SimHarness.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace modemsim_test {
namespace {

using namespace std::string_literals;

struct BadArguments {
  std::vector<std::string> args;
  std::string complaint;
};

// googletest prints the parameter of a failed case with this, so the complaint names the case.
std::ostream& operator<<(std::ostream& out, const BadArguments& c) { return out << c.complaint; }

class UsageTest : public ::testing::TestWithParam<BadArguments> {
 protected:
  SimHarness sim_;
};

TEST_P(UsageTest, ExitsWithCode2AndSaysWhy) {
  std::vector<std::string> args = GetParam().args;
  for (std::string& arg : args) {
    if (arg == "BAD_SCRIPT") arg = sim_.WriteFile("bad.txt", "ring\nwiggle 3\n");
  }
  const FinishedRun run = SimulatorProcess::RunToExit(args, sim_.PathOf(""));
  EXPECT_EQ(run.exitCode, 2);
  // The first line of the standard output is read as the device path, so a refused run must leave
  // it empty.
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(GetParam().complaint), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("\nTry 'modemsim --help' for more information.\n"), std::string::npos) << run.err;
}

// "--type=" followed by usr shows that an empty text after the equals sign counts as the value:
// usr is not taken in its place.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, UsageTest,
    ::testing::Values(
        BadArguments{{}, "--type is missing"}, BadArguments{{"--type"}, "--type needs a value"},
        BadArguments{{"--type", "hayes"}, "--type is is101, usr or v253"},
        BadArguments{{"--type", "usr", "--speed", "9600"}, "unknown argument \"--speed\""},
        BadArguments{{"--type=", "usr"}, "--type is is101, usr or v253, not \"\""},
        BadArguments{{"--type=usr", "--unpaced=yes"}, "--unpaced takes no value"},
        BadArguments{{"--type", "usr", "--ident", "5601"}, "--ident takes KEY=TEXT"},
        BadArguments{{"--type", "usr", "--ident", "I10=5601"}, "no identification answer \"I10\""},
        BadArguments{{"--type", "usr", "--tone", "loud"}, "--tone takes a frequency"},
        BadArguments{{"--type", "usr", "--script", "/nonexistent/s.txt"}, "cannot read script"},
        BadArguments{{"--type", "usr", "--record-data", "/nonexistent/v.raw"}, "cannot read record data"},
        BadArguments{{"--type", "usr", "--log", "/nonexistent/dir/log"}, "cannot open log"},
        BadArguments{{"--type", "is101", "--script", "BAD_SCRIPT"},
                     "script line 2: unknown step \"wiggle\""}));

TEST(CommandLine, HelpDescribesEveryOptionAndVersionIsOneLine) {
  SimHarness sim;
  const FinishedRun help = SimulatorProcess::RunToExit({"--help"}, sim.PathOf(""));
  EXPECT_EQ(help.exitCode, 0);
  // The trailing space keeps an option such as "--log FILE" from matching the start of a longer
  // word.
  for (const char* option :
       {"--type TYPE ", "--link PATH ", "--script FILE ", "--log FILE ", "--tone HZ ", "--record-data FILE ",
        "--ident KEY=TEXT ", "--unpaced ", "--capture FILE.wav ", "--help ", "--version ", "Exit status:"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option << "\n" << help.out;
  const FinishedRun version = SimulatorProcess::RunToExit({"--version"}, sim.PathOf(""));
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("modemsim ", 0), 0u) << version.out;
  // The first newline must be the last character. Empty output would pass here too, since both
  // sides are then npos; the prefix check above rules it out.
  EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << version.out;
}

TEST(CommandLine, TakesValuesAfterAnEqualsSign) {
  SimHarness sim;
  // Only the first equals sign parts the option from its value: the value is I0=1234.
  HostLine& host = sim.Start({"--type=usr", "--ident=I0=1234"});
  EXPECT_EQ(host.Command("ATI0"), "ATI0\r\r\n1234\r\n\r\nOK\r\n");
}

TEST(DeviceLink, PointsToTheDeviceAndGoesWithTheSimulator) {
  SimHarness sim;
  const std::string link = sim.PathOf("ttyModem");
  sim.Start({"--type", "is101", "--link", link});
  EXPECT_EQ(std::filesystem::read_symlink(link).string(), sim.Process().Device());
  HostLine throughLink(link);
  EXPECT_EQ(throughLink.Command("AT"), "AT\r\r\nOK\r\n");
  EXPECT_EQ(sim.Process().Stop(SIGTERM), 0);
  // symlink_status looks at the link itself; following it would report a dangling link as missing
  // too.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(Signals, InterruptEndsTheSimulatorCleanly) {
  SimHarness sim;
  HostLine& host = sim.Start({"--type", "usr"});
  ASSERT_EQ(host.Command("AT"), "AT\r\r\nOK\r\n");
  EXPECT_EQ(sim.Process().Stop(SIGINT), 0);
  // Stop has waited for the exit, so one look at the log is enough.
  EXPECT_TRUE(sim.Log().HasNote("stopped by a signal"));
}

TEST(Hosts, MayCloseTheLineAndOpenItAgain) {
  SimHarness sim;
  HostLine& first = sim.Start({"--type", "is101"});
  ASSERT_EQ(first.Command("ATE0"), "ATE0\r\r\nOK\r\n");
  // OpenHost creates the new line before it drops the old one, so the first line must be closed
  // here for the modem to be without a host in between. The reference first dangles from here on.
  sim.CloseHost();
  HostLine& second = sim.OpenHost();
  // The modem kept its settings, as one whose DTR drop is ignored.
  EXPECT_EQ(second.Command("AT"), "\r\nOK\r\n");
  EXPECT_EQ(sim.Log().received, "ATE0\rAT\r");
}

}  // namespace
}  // namespace modemsim_test
