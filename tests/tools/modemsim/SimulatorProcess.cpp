#include "tests/tools/modemsim/SimulatorProcess.h"

namespace modemsim_test {
namespace {

constexpr Milliseconds kStartTimeout{5000};
constexpr Milliseconds kExitTimeout{5000};

}  // namespace

SimulatorProcess::SimulatorProcess(const std::vector<std::string>& args, const std::filesystem::path& dir)
    : child_(MODEMSIM_PATH, args, dir, "modemsim") {
  // The first line is the device path; a simulator that refuses its arguments ends without one.
  if (child_.AwaitOut("\n", kStartTimeout)) {
    const std::string out = child_.Out();
    device_ = out.substr(0, out.find('\n'));
  }
}

int SimulatorProcess::Stop(int signalNumber) {
  child_.Signal(signalNumber);
  return AwaitExit(kExitTimeout).value_or(-1);
}

FinishedRun SimulatorProcess::RunToExit(const std::vector<std::string>& args,
                                        const std::filesystem::path& scratchDir) {
  testsupport::TChildProcess child(MODEMSIM_PATH, args, scratchDir, "run");
  FinishedRun run;
  const std::optional<int> exitCode = child.AwaitExit(kExitTimeout);
  if (!exitCode) return run;  // still running: killed when the child goes
  run.exitCode = *exitCode;
  run.out = child.Out();
  run.err = child.Err();
  return run;
}

}  // namespace modemsim_test
