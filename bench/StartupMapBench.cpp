// Times the start of the real Shopping Centre program from outside, on an X server: from starting the
// process to the server's first MapNotify of a top-level window (its window, or the window manager's
// frame around it), against a bare frameless Qt window of the store front's size (bench_startup_bare),
// run in pairs, one right after the other. Also the peak memory (ru_maxrss) up to that moment: the
// program is ended with SIGTERM once its window is mapped.
//
//   xvfb-run -a bench_startup_map [PAIRS]     (default 20 pairs, after one warm-up pair)
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/StartupGoals.h"

extern char** environ;

namespace {

struct Sample {
  double Millis = 0;
  double MaxRssMb = 0;
};

[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "bench_startup_map: %s\n", What.c_str());
  std::exit(1);
}

// A connection that hears every map of a child of the root window.
class MapWatch {
 public:
  MapWatch() : connection_(xcb_connect(nullptr, nullptr), xcb_disconnect) {
    if (xcb_connection_has_error(connection_.get())) Fail("cannot open the display (DISPLAY)");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_.get(), root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_.get());
  }

  // Drops what came before, so that the next map is the program's.
  void Forget() {
    while (std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event{
        xcb_poll_for_event(connection_.get()), std::free})
      ;
  }

  // True once a window is mapped, false after the deadline.
  bool AwaitMap(std::chrono::steady_clock::time_point Deadline) {
    for (;;) {
      while (std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event{
          xcb_poll_for_event(connection_.get()), std::free}) {
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) return true;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd readable{xcb_get_file_descriptor(connection_.get()), POLLIN, 0};
      ::poll(&readable, 1, static_cast<int>(left.count()));
    }
  }

 private:
  std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
};

Sample RunOnce(MapWatch& Watch, const char* Program) {
  Watch.Forget();
  char* argv[] = {const_cast<char*>(Program), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (const int error = ::posix_spawn(&pid, Program, nullptr, nullptr, argv, environ))
    Fail(std::string("cannot start ") + Program + ": " + std::strerror(error));
  const bool mapped = Watch.AwaitMap(start + std::chrono::milliseconds(bench::kStartTimeoutMs));
  const double millis =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  ::kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) Fail(std::string("wait4: ") + std::strerror(errno));
  if (!mapped) Fail(std::string(Program) + " mapped no window within 30 s");
  return Sample{millis, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void PrintSpread(const char* Name, std::vector<double> Values, const char* Unit) {
  std::sort(Values.begin(), Values.end());
  std::printf("%-22s median %7.2f%s  min %7.2f  max %7.2f\n", Name, bench::Median(Values), Unit,
              Values.front(), Values.back());
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::atoi(argv[1]) : 20;
  if (pairs < 1) Fail("PAIRS must be a positive number");
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) Fail("DISPLAY is not set: run it under an X server, e.g. xvfb-run -a");
  ::unsetenv("QT_QPA_PLATFORM");
  MapWatch watch;
  std::printf("DISPLAY=%s, %d pairs\n", display, pairs);

  RunOnce(watch, BENCH_BARE_PROGRAM);  // warm-up: the page cache holds both programs and Qt's libraries
  RunOnce(watch, BENCH_SHOPPING_PROGRAM);
  std::vector<double> bareMs, shoppingMs, timeRatios, bareMb, shoppingMb;
  for (int i = 0; i < pairs; ++i) {
    const Sample bare = RunOnce(watch, BENCH_BARE_PROGRAM);
    const Sample shopping = RunOnce(watch, BENCH_SHOPPING_PROGRAM);
    bareMs.push_back(bare.Millis);
    shoppingMs.push_back(shopping.Millis);
    timeRatios.push_back(shopping.Millis / bare.Millis);
    bareMb.push_back(bare.MaxRssMb);
    shoppingMb.push_back(shopping.MaxRssMb);
  }
  PrintSpread("bare Qt window", bareMs, " ms");
  PrintSpread("Shopping Centre", shoppingMs, " ms");
  PrintSpread("time ratio (pairwise)", timeRatios, "x");
  std::printf("%-22s goal <= %.1fx\n", "", bench::kStartTimeGoal);
  PrintSpread("bare peak RSS", bareMb, " MB");
  PrintSpread("Shopping peak RSS", shoppingMb, " MB");
  std::printf("%-22s %7.2fx (goal <= %.1fx)\n", "memory ratio",
              bench::Median(shoppingMb) / bench::Median(bareMb), bench::kStartMemoryGoal);
  return 0;
}
