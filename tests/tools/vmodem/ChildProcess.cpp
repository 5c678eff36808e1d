/*
 * Starts a program with posix_spawn, sends its output to files and lets a test poll those files
 * and the child's state up to a deadline. The exit status is collected once, in AwaitExit, and
 * kept in exitCode_. From then on the process id may belong to another process, so a set exitCode_
 * keeps Signal and the destructor from using it. A child whose status was not collected is killed
 * and reaped by the destructor, so none is left behind as a zombie.
 */
#include "tests/tools/vmodem/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace vmodem_test {
namespace {

constexpr Milliseconds kPoll{10};

bool AwaitText(const std::string& Path, std::string_view Text, Milliseconds Timeout) {
  const auto deadline = std::chrono::steady_clock::now() + Timeout;
  // The file is read before the clock is checked, so a text that is already there is found even
  // with a Timeout of zero.
  while (FileText(Path).find(Text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

}  // namespace

std::string FileText(const std::string& Path) {
  std::ifstream file(Path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TChildProcess::TChildProcess(const std::string& Program, const std::vector<std::string>& Args,
                             const std::string& Dir, const std::string& Tag)
    : outPath_(Dir + "/" + Tag + ".out"), errPath_(Dir + "/" + Tag + ".err") {
  std::vector<std::string> words{Program};
  words.insert(words.end(), Args.begin(), Args.end());
  std::vector<char*> argv;
  // The pointers lead into words, which must not grow or change after this. posix_spawn wants
  // non-const strings, hence the copies.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Program is taken as a path and not looked up in PATH. The result is an error number, not -1
  // with errno.
  const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The destructor does not run when the constructor throws, so it never sees a pid_ that was not
  // set.
  if (failed != 0) throw std::runtime_error("cannot start " + Program);
}

TChildProcess::~TChildProcess() {
  if (exitCode_) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

std::string TChildProcess::Out() const { return FileText(outPath_); }
std::string TChildProcess::Err() const { return FileText(errPath_); }

bool TChildProcess::AwaitOut(std::string_view Text, Milliseconds Timeout) const {
  return AwaitText(outPath_, Text, Timeout);
}

bool TChildProcess::AwaitErr(std::string_view Text, Milliseconds Timeout) const {
  return AwaitText(errPath_, Text, Timeout);
}

std::optional<int> TChildProcess::AwaitExit(Milliseconds Timeout) {
  const auto deadline = std::chrono::steady_clock::now() + Timeout;
  while (!exitCode_) {
    int status = 0;
    // With WNOHANG the call returns 0 while the child still runs. The child is asked before the
    // clock, so one that has already ended is reported even with a Timeout of zero.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else if (std::chrono::steady_clock::now() >= deadline) {
      return std::nullopt;
    } else {
      std::this_thread::sleep_for(kPoll);
    }
  }
  return exitCode_;
}

void TChildProcess::Signal(int SignalNumber) const {
  if (!exitCode_) ::kill(pid_, SignalNumber);
}

}  // namespace vmodem_test
