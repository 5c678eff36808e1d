#include "tools/attendant/Wakeup.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace attendant {
namespace {

// A folder that is not there yet is looked at again this often.
constexpr int kMissingFolderMs = 5000;

bool Exists(const std::string& Path) {
  std::error_code error;
  return std::filesystem::exists(Path, error);
}

}  // namespace

TWakeup::TWakeup() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void TWakeup::Set() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(Fd(), &one, sizeof one);
}

void TWakeup::Clear() {
  uint64_t value = 0;
  [[maybe_unused]] const ssize_t n = ::read(Fd(), &value, sizeof value);
}

bool AwaitWakeup(const TWakeup& Wake, int TimeOutMs) {
  pollfd fd{Wake.Fd(), POLLIN, 0};
  return ::poll(&fd, 1, TimeOutMs) > 0;
}

bool AwaitPath(const std::string& Path, const TWakeup& Wake, int TimeOutMs) {
  const std::string folder = std::filesystem::path(Path).parent_path().string();
  const rtl::UniqueFd watch(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
  const bool watching = watch.IsOpen() && ::inotify_add_watch(watch.Get(), folder.c_str(),
                                                              IN_CREATE | IN_MOVED_TO | IN_ATTRIB) >= 0;
  // Looked at after the watch is in place, so a node made in between is not missed.
  bool found = Exists(Path);
  const int step = watching ? TimeOutMs : std::min(TimeOutMs, kMissingFolderMs);
  for (int waited = 0; !found && waited < TimeOutMs; waited += step) {
    pollfd fds[2] = {{Wake.Fd(), POLLIN, 0}, {watch.Get(), POLLIN, 0}};
    const int ready = ::poll(fds, watching ? 2 : 1, step);
    if (ready > 0 && (fds[0].revents & POLLIN)) break;
    if (ready > 0 && (fds[1].revents & POLLIN)) {
      alignas(inotify_event) char events[4096];
      while (::read(watch.Get(), events, sizeof events) > 0) {
      }
      waited -= step;  // an event in the folder is no time out
    }
    found = Exists(Path);
  }
  return found;
}

}  // namespace attendant
