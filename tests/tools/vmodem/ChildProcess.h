#pragma once
// A program the test starts as a child process: its stdout and stderr go to files, so the test can
// look at them at any time and wait for a text to show without a pipe that could fill up.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vmodem_test {

using Milliseconds = std::chrono::milliseconds;

class TChildProcess {
 public:
  // Starts Program with Args; stdin is /dev/null, stdout and stderr go to Dir/Tag.out and Dir/Tag.err.
  TChildProcess(const std::string& Program, const std::vector<std::string>& Args, const std::string& Dir,
                const std::string& Tag);
  // A child that still runs is killed.
  ~TChildProcess();
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;

  std::string Out() const;
  std::string Err() const;
  // Waits until the text shows in stdout (stderr); false when it has not after Timeout.
  bool AwaitOut(std::string_view Text, Milliseconds Timeout) const;
  bool AwaitErr(std::string_view Text, Milliseconds Timeout) const;
  // The exit status, -1 when a signal ended the child; nothing when it still runs after Timeout.
  std::optional<int> AwaitExit(Milliseconds Timeout);
  void Signal(int SignalNumber) const;

 private:
  pid_t pid_ = -1;
  std::optional<int> exitCode_;
  std::string outPath_;
  std::string errPath_;
};

// The text of a file, empty when it cannot be read.
std::string FileText(const std::string& Path);

}  // namespace vmodem_test
