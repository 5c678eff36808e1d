#pragma once
// The built modemsim as a child process of a test.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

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
  // its standard error goes to errPath.
  SimulatorProcess(const std::vector<std::string>& args, const std::string& errPath);
  ~SimulatorProcess();
  SimulatorProcess(const SimulatorProcess&) = delete;
  SimulatorProcess& operator=(const SimulatorProcess&) = delete;

  // Empty when the simulator printed no path.
  const std::string& Device() const { return device_; }

  // Sends the signal and waits for the exit code (-1: no normal exit in time).
  int Stop(int signalNumber);
  // Waits for the simulator to end by itself.
  std::optional<int> AwaitExit(Milliseconds timeout);

  // Runs modemsim to its end (for arguments it refuses), with its output and errors.
  static FinishedRun RunToExit(const std::vector<std::string>& args, const std::string& scratchDir);

 private:
  pid_t pid_ = -1;
  std::optional<int> exitCode_;
  std::string device_;
};

}  // namespace modemsim_test
