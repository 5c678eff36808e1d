/*
 * Runs the simulator and vmodem as child processes on the test's temporary folder and collects
 * their results. StartSimulator has to come first, because it stores the device name that
 * ModemOptions then puts on vmodem's command line. The dialect form of Vmodem joins options and
 * commands and goes through the plain form to Program, which waits for the end. StartVmodem
 * instead hands back a process for the test to await or signal.
 */
#include "tests/tools/vmodem/VmodemFixture.h"

#include <cstdlib>
#include <filesystem>

namespace vmodem_test {

// The 1 replaces a value left by an earlier test. A derived fixture with its own SetUp must call
// this one, or its runs miss these paths.
void TVmodemTest::SetUp() {
  ::setenv("VELMORA_REGISTRY", Path("registry.db").c_str(), 1);
  ::setenv("VELMORA_CALLLOG", Path("calls.db").c_str(), 1);
}

// The simulator goes before the fixture's members are destroyed, the temporary folder with its log
// among them.
void TVmodemTest::TearDown() { simulator_.reset(); }

void TVmodemTest::WriteFile(const std::string& Name, const std::string& Bytes) const {
  testsupport::WriteFileText(Path(Name), Bytes);
}

std::string TVmodemTest::StartSimulator(const TDialect& Dialect, const std::string& Script,
                                        const std::vector<std::string>& MoreArgs, TPace Pace) {
  // Unpaced: most tests play short files and need no real-time line.
  std::vector<std::string> args{"--type", Dialect.SimType, "--log", Path("sim.log")};
  if (Pace == TPace::Unpaced) args.push_back("--unpaced");
  args.insert(args.end(), MoreArgs.begin(), MoreArgs.end());
  if (!Script.empty()) {
    WriteFile("sim.script", Script);
    args.insert(args.end(), {"--script", Path("sim.script")});
  }
  simulator_ = std::make_unique<TChildProcess>(MODEMSIM_PATH, args, dir_, "sim");
  // The first line of its output is the device.
  EXPECT_TRUE(simulator_->AwaitOut("\n", kGenerous)) << simulator_->Err();
  // The output may already hold more than one line, so it is cut at the first newline. Without the
  // wait above, the name could be empty or incomplete.
  const std::string out = simulator_->Out();
  device_ = out.substr(0, out.find('\n'));
  return device_;
}

std::vector<std::string> TVmodemTest::ModemOptions(const TDialect& Dialect) const {
  return {"--device", device_, "--driver", Dialect.Driver,
          // The simulator echoes commands, as modems do after a reset.
          "--set", "CommandEcho=true", "--set", "CommandDelay=0", "--set", "PortReadDelay=2", "--set",
          "PortWriteDelay=2", "--set", "PortStatusDelay=2", "--set", "PortTimeOut=3", "--set", "RecDevice=2"};
}

std::unique_ptr<TChildProcess> TVmodemTest::StartVmodem(const std::vector<std::string>& Args,
                                                        const std::string& Tag) {
  return std::make_unique<TChildProcess>(VMODEM_PATH, Args, dir_, Tag);
}

TRun TVmodemTest::Vmodem(const std::vector<std::string>& Args) { return Program(VMODEM_PATH, Args); }

TRun TVmodemTest::Program(const std::string& Program, const std::vector<std::string>& Args) {
  // Counting up first gives the tags run1, run2 and so on, one for each run of a test.
  TChildProcess vmodem(Program, Args, dir_, "run" + std::to_string(++runs_));
  TRun run;
  // The outputs are read only after this wait, so they cover the run up to its end or the
  // deadline.
  run.Exit = vmodem.AwaitExit(kGenerous);
  run.Out = vmodem.Out();
  run.Err = vmodem.Err();
  return run;
}

TRun TVmodemTest::Vmodem(const TDialect& Dialect, const std::vector<std::string>& Commands,
                         const std::vector<std::string>& MoreOptions) {
  return Vmodem(Joined(Joined(ModemOptions(Dialect), MoreOptions), Commands));
}

std::string DialectName(const ::testing::TestParamInfo<TDialect>& Info) { return Info.param.Name; }

// Instantiated once here, so each TEST_P of TDialectTest linked into the program runs three times.
// The names come from Name, "IS101", and not from Driver, "IS-101", as GoogleTest allows no hyphen
// in them.
INSTANTIATE_TEST_SUITE_P(CommandSets, TDialectTest, ::testing::Values(kIs101, kUsRobotics, kV253),
                         DialectName);

// First is taken by value: the copy grows and the caller's list stays as it was.
std::vector<std::string> Joined(std::vector<std::string> First, const std::vector<std::string>& Second) {
  First.insert(First.end(), Second.begin(), Second.end());
  return First;
}

}  // namespace vmodem_test
