// Times the start of the Shopping Centre against a bare Qt program: from starting the process to its
// first painted frame, and the process's peak memory (ru_maxrss). Both programs end themselves after
// that frame (FirstFrame.h). The window system is the environment's: QT_QPA_PLATFORM=offscreen, or a
// DISPLAY such as Xvfb's.
//
//   bench_startup [RUNS]     (default 10 runs of each, after one warm-up run of each)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/StartupGoals.h"
#include "platform/rtl/UniqueFd.h"

extern char** environ;

namespace {

struct Sample {
  double Millis = 0;
  double MaxRssMb = 0;
};

[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "bench_startup: %s\n", What.c_str());
  std::exit(1);
}

// Starts Program with its stdout on a pipe, waits for its "painted" line and for its end.
Sample RunOnce(const char* Program) {
  rtl::Pipe stdoutPipe = rtl::OpenPipe(O_CLOEXEC);
  if (!stdoutPipe.ReadEnd.IsOpen()) Fail(std::string("pipe: ") + std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, stdoutPipe.WriteEnd.Get(), STDOUT_FILENO);
  char* argv[] = {const_cast<char*>(Program), nullptr};

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, Program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  stdoutPipe.WriteEnd.Reset();
  if (spawned != 0) Fail(std::string("cannot start ") + Program + ": " + std::strerror(spawned));

  std::string output;
  double millis = -1;
  while (millis < 0) {
    pollfd readable{stdoutPipe.ReadEnd.Get(), POLLIN, 0};
    if (::poll(&readable, 1, bench::kStartTimeoutMs) <= 0) {
      ::kill(pid, SIGKILL);
      Fail(std::string(Program) + " painted nothing within 30 s");
    }
    char buffer[256];
    const ssize_t n = ::read(stdoutPipe.ReadEnd.Get(), buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<size_t>(n));
    if (output.find("painted\n") != std::string::npos)
      millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  stdoutPipe.ReadEnd.Reset();

  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) Fail(std::string("wait4: ") + std::strerror(errno));
  if (millis < 0) Fail(std::string(Program) + " ended before its first frame");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail(std::string(Program) + " did not end with exit code 0");
  return Sample{millis, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

struct Summary {
  double TimeMedian, TimeMin, TimeMax, MemoryMedian;
};

Summary Summarise(const std::vector<Sample>& Samples) {
  std::vector<double> times, memory;
  for (const Sample& s : Samples) {
    times.push_back(s.Millis);
    memory.push_back(s.MaxRssMb);
  }
  return {bench::Median(times), *std::min_element(times.begin(), times.end()),
          *std::max_element(times.begin(), times.end()), bench::Median(memory)};
}

void PrintRow(const char* Name, const Summary& S) {
  std::printf("%-18s %8.1f ms  (%6.1f .. %6.1f)  %8.1f MB\n", Name, S.TimeMedian, S.TimeMin, S.TimeMax,
              S.MemoryMedian);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
  if (runs < 1) Fail("RUNS must be a positive number");
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const char* display = std::getenv("DISPLAY");
  std::string windowSystem = "Qt's default";
  if (platform && *platform)
    windowSystem = platform;
  else if (display && *display)
    windowSystem = std::string("DISPLAY=") + display;
  std::printf("window system: %s, %d runs each\n", windowSystem.c_str(), runs);

  RunOnce(BENCH_BARE_PROGRAM);  // warm-up: the page cache holds both programs and Qt's libraries
  RunOnce(BENCH_SHOPPING_PROGRAM);
  std::vector<Sample> bare, shopping;
  for (int i = 0; i < runs; ++i) {  // alternating, so that drift of the machine affects both alike
    bare.push_back(RunOnce(BENCH_BARE_PROGRAM));
    shopping.push_back(RunOnce(BENCH_SHOPPING_PROGRAM));
  }

  const Summary b = Summarise(bare), s = Summarise(shopping);
  std::printf("%-18s %8s     %-18s  %8s\n", "", "time", "(min .. max)", "peak RSS");
  PrintRow("bare Qt window", b);
  PrintRow("Shopping Centre", s);
  const double timeRatio = s.TimeMedian / b.TimeMedian, memoryRatio = s.MemoryMedian / b.MemoryMedian;
  std::printf("%-18s %7.2fx (goal <= %.1fx)      %7.2fx (goal <= %.1fx)\n", "ratio", timeRatio,
              bench::kStartTimeGoal, memoryRatio, bench::kStartMemoryGoal);
  return 0;
}
