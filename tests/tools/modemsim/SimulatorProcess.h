#pragma once
// The built modemsim as a child process of a test.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace modemsim_test {

using Milliseconds = std::chrono::milliseconds;

struct FinishedRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class SimulatorProcess {
 public:
  // Starts modemsim with the arguments and reads the device path from the first line of its output;
  // its output goes to dir/modemsim.out and dir/modemsim.err.
  SimulatorProcess(const std::vector<std::string>& args, const std::filesystem::path& dir);

  // Empty when the simulator printed no path.
  const std::string& Device() const { return device_; }
  std::string ErrorText() const { return child_.Err(); }

  // Sends the signal and waits for the exit code (-1: no normal exit in time).
  int Stop(int signalNumber);
  // Waits for the simulator to end by itself.
  std::optional<int> AwaitExit(Milliseconds timeout) { return child_.AwaitExit(timeout); }

  // Runs modemsim to its end (for arguments it refuses), with its output and errors.
  static FinishedRun RunToExit(const std::vector<std::string>& args, const std::filesystem::path& scratchDir);

 private:
  testsupport::TChildProcess child_;
  std::string device_;
};

}  // namespace modemsim_test
