#include "platform/browser/Browser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>

// posix_spawnp must report a failed exec (program missing, not executable) as its own result: older
// glibc let the child exit with status 127 instead, which a caller that does not wait cannot tell
// from a browser that ran. glibc 2.24 and later, musl and the BSDs report it directly.
#if defined(__GLIBC__) && (__GLIBC__ < 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ < 24))
#error "posix_spawnp of this glibc does not report exec failures; glibc 2.24 or later is needed"
#endif

extern char** environ;

namespace browser {
namespace {

// Browsers we started and have not reaped yet. Every launch first collects the ones that have
// ended, with waitpid(pid, WNOHANG) on exactly these pids. So no zombies pile up (at most the
// browsers that ended since the last launch wait to be collected), no thread is started, and the
// process's SIGCHLD disposition and its other children are left alone. The alternatives were
// worse: a double fork needs code between fork and spawn in a multi-threaded (Qt) process, a
// reaper thread per browser outlives the click, and ignoring SIGCHLD would take the exit status of
// every other child of the process.
class StartedBrowsers {
 public:
  void Add(pid_t pid) {
    const std::lock_guard lock(mutex_);
    pids_.push_back(pid);
  }

  void ReapEnded() {
    const std::lock_guard lock(mutex_);
    std::erase_if(pids_, [](pid_t pid) {
      int status = 0;
      pid_t result;
      do result = ::waitpid(pid, &status, WNOHANG);
      while (result < 0 && errno == EINTR);
      // 0: still running. Otherwise it is collected, or someone else has (ECHILD): forget it.
      return result != 0;
    });
  }

 private:
  std::mutex mutex_;
  std::vector<pid_t> pids_;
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

  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

}  // namespace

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
  if (const int error = posix_spawnp(&pid, program.c_str(), nullptr, attributes.get(), argv.data(), environ))
    CannotStart(program, error);
  Started().Add(pid);
}

}  // namespace browser
