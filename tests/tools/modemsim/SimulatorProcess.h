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
  int exit_code = -1;
  std::string out;
  std::string err;
};

class SimulatorProcess {
 public:
  // Starts modemsim with the arguments and reads the device path from the first line of its output;
  // its standard error goes to err_path.
  SimulatorProcess(const std::vector<std::string>& args, const std::string& err_path);
  ~SimulatorProcess();
  SimulatorProcess(const SimulatorProcess&) = delete;
  SimulatorProcess& operator=(const SimulatorProcess&) = delete;

  // Empty when the simulator printed no path.
  const std::string& Device() const { return device_; }

  // Sends the signal and waits for the exit code (-1: no normal exit in time).
  int Stop(int signal_number);
  // Waits for the simulator to end by itself.
  std::optional<int> AwaitExit(Milliseconds timeout);

  // Runs modemsim to its end (for arguments it refuses), with its output and errors.
  static FinishedRun RunToExit(const std::vector<std::string>& args, const std::string& scratch_dir);

 private:
  pid_t pid_ = -1;
  std::optional<int> exit_code_;
  std::string device_;
};

}  // namespace modemsim_test
