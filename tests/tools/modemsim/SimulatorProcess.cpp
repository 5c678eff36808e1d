#include "tests/tools/modemsim/SimulatorProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace modemsim_test {

namespace {

constexpr Milliseconds kStartTimeout{5000};
constexpr Milliseconds kExitTimeout{5000};

pid_t Spawn(const std::vector<std::string>& args, int outFd, const std::string& errPath) {
  std::vector<std::string> all{MODEMSIM_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + all[0]);
  return pid;
}

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::optional<int> ExitCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return -1;
}

}  // namespace

SimulatorProcess::SimulatorProcess(const std::vector<std::string>& args, const std::string& errPath) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe");
  pid_ = Spawn(args, fds[1], errPath);
  ::close(fds[1]);
  // The first line is the device path; a simulator that refuses its arguments closes its output instead.
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  std::string line;
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd fd{fds[0], POLLIN, 0};
    if (::poll(&fd, 1, 50) <= 0) continue;
    char buffer[256];
    const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    line.append(buffer, static_cast<size_t>(got));
  }
  ::close(fds[0]);
  if (const size_t end = line.find('\n'); end != std::string::npos) device_ = line.substr(0, end);
}

SimulatorProcess::~SimulatorProcess() {
  if (pid_ > 0 && !exitCode_) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

int SimulatorProcess::Stop(int signalNumber) {
  if (!exitCode_) ::kill(pid_, signalNumber);
  return AwaitExit(kExitTimeout).value_or(-1);
}

std::optional<int> SimulatorProcess::AwaitExit(Milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!exitCode_) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      exitCode_ = ExitCode(status);
    } else if (std::chrono::steady_clock::now() >= deadline) {
      return std::nullopt;
    } else {
      std::this_thread::sleep_for(Milliseconds(5));
    }
  }
  return exitCode_;
}

FinishedRun SimulatorProcess::RunToExit(const std::vector<std::string>& args, const std::string& scratchDir) {
  const std::string outPath = scratchDir + "/run.out";
  const std::string errPath = scratchDir + "/run.err";
  const int outFd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const pid_t pid = Spawn(args, outFd, errPath);
  ::close(outFd);
  FinishedRun run;
  const auto deadline = std::chrono::steady_clock::now() + kExitTimeout;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return run;
    }
    std::this_thread::sleep_for(Milliseconds(5));
  }
  run.exitCode = ExitCode(status).value_or(-1);
  run.out = FileText(outPath);
  run.err = FileText(errPath);
  return run;
}

}  // namespace modemsim_test
