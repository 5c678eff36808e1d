#pragma once
// TChildProcess: a program a test, or a benchmark, starts as a child process. Its stdin is /dev/null;
// its stdout and stderr go to files, so the test can look at them at any time and wait for a text
// without a pipe that could fill up. Every wait has a deadline; a child that still runs when the
// object goes is killed.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TChildProcess {
 public:
  struct TOptions {
    // The child's whole environment as NAME=value; nothing: the test's own.
    std::optional<std::vector<std::string>> Environment;
  };
  // Starts Program with Args; its output goes to Dir/Tag.out and Dir/Tag.err. Throws
  // std::system_error when it cannot be started.
  TChildProcess(const std::string& Program, const std::vector<std::string>& Args,
                const std::filesystem::path& Dir, const std::string& Tag)
      : TChildProcess(Program, Args, Dir, Tag, TOptions{}) {}
  TChildProcess(const std::string& Program, const std::vector<std::string>& Args,
                const std::filesystem::path& Dir, const std::string& Tag, const TOptions& Options);
  ~TChildProcess();
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;

  std::string Out() const;
  std::string Err() const;
  // Waits until the text shows in stdout (stderr); false when it has not after Limit, or when the
  // child ended without writing it.
  bool AwaitOut(std::string_view Text, std::chrono::milliseconds Limit);
  bool AwaitErr(std::string_view Text, std::chrono::milliseconds Limit);
  // The exit status, -1 when a signal ended the child; nothing when it still runs after Limit.
  std::optional<int> AwaitExit(std::chrono::milliseconds Limit);
  void Signal(int SignalNumber) const;

 private:
  bool AwaitText(const std::filesystem::path& Path, std::string_view Text, std::chrono::milliseconds Limit);
  // Collects the exit status if the child has ended; whether it has.
  bool Ended();

  pid_t pid_ = -1;
  std::optional<int> exitCode_;
  std::filesystem::path outPath_;
  std::filesystem::path errPath_;
};

// The id of a process that has ended and been reaped, for lock files naming a dead holder.
pid_t EndedProcessId();

}  // namespace testsupport
