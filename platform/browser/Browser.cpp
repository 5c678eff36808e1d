#include "platform/browser/Browser.h"

#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/rtl/UniqueFd.h"

// posix_spawnp must report a failed exec (program missing, not executable) as its own result: older
// glibc let the child exit with status 127 instead, which a caller that does not wait cannot tell
// from a browser that ran. glibc 2.24 and later, musl and the BSDs report it directly.
#if defined(__GLIBC__) && (__GLIBC__ < 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ < 24))
#error "posix_spawnp of this glibc does not report exec failures; glibc 2.24 or later is needed"
#endif

extern char** environ;

namespace browser {
namespace {

// Browsers we started and have not reaped yet. With an end watch set (an event loop) each comes with
// a pidfd, which turns readable when it ends, and that is where it is collected, at once. Without
// one, every launch first collects the ones that have ended, with waitpid(pid, WNOHANG) on exactly
// these pids. Either way no thread is started and the process's SIGCHLD disposition and its other
// children are left alone. The alternatives were worse: a double fork needs code between fork and
// spawn in a multi-threaded (Qt) process, a reaper thread per browser outlives the click, and
// ignoring SIGCHLD would take the exit status of every other child of the process.
class StartedBrowsers {
 public:
  void SetEndWatch(EndWatch watch) {
    const std::lock_guard lock(mutex_);
    watch_ = std::move(watch);
  }

  void SetFailureReport(FailureReport report) {
    const std::lock_guard lock(mutex_);
    report_ = std::move(report);
  }

  void Add(pid_t pid, const std::string& program) {
    EndWatch watch;
    int ended = -1;
    {
      const std::lock_guard lock(mutex_);
      if (watch_) ended = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
      // A watched browser is collected by its watch alone, so its pidfd is never closed under it.
      pids_.push_back({pid, ended >= 0, program, std::chrono::steady_clock::now()});
      if (ended >= 0) watch = watch_;
    }
    if (ended >= 0)
      watch(ended, [this, pid, owned = std::make_shared<rtl::UniqueFd>(ended)] {
        owned->Reset();
        Collect(pid);
      });
  }

  void ReapEnded() {
    const std::lock_guard lock(mutex_);
    std::erase_if(pids_, [](const Started& started) { return !started.watched && Reaped(started.pid); });
  }

 private:
  struct Started {
    pid_t pid;
    bool watched;
    std::string program;
    std::chrono::steady_clock::time_point at;
  };

  // True when pid is collected now, or was by someone else (ECHILD); false while it runs. Status gets
  // the wait status of a collected browser (0 when someone else collected it).
  static bool Reaped(pid_t pid, int* status = nullptr) {
    int waitStatus = 0;
    pid_t result;
    do result = ::waitpid(pid, &waitStatus, WNOHANG);
    while (result < 0 && errno == EINTR);
    if (status) *status = result > 0 ? waitStatus : 0;
    return result != 0;
  }

  // The watch is done with pid: collect it when it has ended, else leave it to the next launch. A quick
  // failure is reported once the lock is given up, so the report may start another browser.
  void Collect(pid_t pid) {
    FailureReport report;
    std::string program;
    int failure = 0;
    {
      const std::lock_guard lock(mutex_);
      std::erase_if(pids_, [&](Started& started) {
        if (started.pid != pid) return false;
        started.watched = false;
        int status = 0;
        if (!Reaped(pid, &status)) return false;
        const bool quick =
            std::chrono::steady_clock::now() - started.at < std::chrono::seconds(kQuickFailureSeconds);
        failure = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 0;
        if (quick && failure != 0) {
          report = report_;
          program = started.program;
        }
        return true;
      });
    }
    if (report) report(program, failure);
  }

  std::mutex mutex_;
  std::vector<Started> pids_;
  EndWatch watch_;
  FailureReport report_;
};

StartedBrowsers& Started() {
  static StartedBrowsers started;
  return started;
}

[[noreturn]] void CannotStart(const std::string& program, int error) {
  throw EBrowserError("Cannot start the browser '" + program + "': " + std::strerror(error));
}

// The browser starts with default signal handling, nothing blocked, and in a process group of its
// own, so that what the program ignores or blocks is not inherited and an interrupt from the
// program's terminal does not close the browser windows.
class SpawnAttributes {
 public:
  explicit SpawnAttributes(const std::string& program) {
    if (const int error = posix_spawnattr_init(&attributes_)) CannotStart(program, error);
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    int error = posix_spawnattr_setflags(
        &attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    if (!error) error = posix_spawnattr_setsigdefault(&attributes_, &all);
    if (!error) error = posix_spawnattr_setsigmask(&attributes_, &none);
    if (!error) error = posix_spawnattr_setpgroup(&attributes_, 0);
    if (error) {
      posix_spawnattr_destroy(&attributes_);
      CannotStart(program, error);
    }
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;

  const posix_spawnattr_t* Get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

}  // namespace

void SetEndWatch(EndWatch watch) { Started().SetEndWatch(std::move(watch)); }

void SetFailureReport(FailureReport report) { Started().SetFailureReport(std::move(report)); }

void LaunchBrowser(const std::vector<std::string>& command, const std::string& address) {
  if (command.empty() || command.front().empty())
    throw EBrowserError("Cannot start the browser: no browser command is set");
  Started().ReapEnded();

  std::vector<std::string> arguments = command;
  arguments.push_back(address);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const std::string& program = command.front();
  const SpawnAttributes attributes(program);
  pid_t pid = 0;
  if (const int error = posix_spawnp(&pid, program.c_str(), nullptr, attributes.Get(), argv.data(), environ))
    CannotStart(program, error);
  Started().Add(pid, program);
}

}  // namespace browser
