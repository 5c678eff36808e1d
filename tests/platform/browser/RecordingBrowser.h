#pragma once
// A stand-in browser for tests: a shell script in a temporary folder that appends one line per
// start, holding its arguments, to a file the test reads back. The launcher still starts it with
// posix_spawnp like any browser.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Ticks.h"
#include "tests/support/TempDir.h"

namespace testing_browser {

using Call = std::vector<std::string>;  // the arguments of one start, without the program name

class RecordingBrowser {
 public:
  RecordingBrowser() = default;
  RecordingBrowser(const RecordingBrowser&) = delete;
  RecordingBrowser& operator=(const RecordingBrowser&) = delete;

  const std::filesystem::path& Dir() const { return dir_.Path(); }

  // Writes the executable script and returns its path. `before` is shell code run first.
  std::string Install(std::string_view name = "browser", std::string_view before = "") const {
    const std::filesystem::path script = dir_ / name;
    std::ofstream(script) << "#!/bin/sh\n"
                          << before
                          << "\n"
                          // One write per start, so that browsers started together do not mix lines.
                          << "line=$(printf '%s\\037' \"$@\")\n"
                          << "printf '%s\\n' \"$line\" >> '" << log_.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
  }

  std::vector<Call> Calls() const {
    std::vector<Call> calls;
    std::ifstream in(log_);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      Call call;
      const std::string line = text.substr(start, end - start);
      for (size_t from = 0, unit; (unit = line.find('\037', from)) != std::string::npos; from = unit + 1)
        call.push_back(line.substr(from, unit - from));
      calls.push_back(std::move(call));
    }
    return calls;
  }

  // The calls once there are at least `count`, or what there is after a generous time.
  std::vector<Call> AwaitCalls(size_t count) const {
    const uint32_t start = rtl::GetTickCount();
    std::vector<Call> calls = Calls();
    while (calls.size() < count && rtl::TicksSince(start) < 30000) {
      rtl::Sleep(2);
      calls = Calls();
    }
    return calls;
  }

 private:
  testsupport::TTempDir dir_{"velmora-browser"};
  std::filesystem::path log_ = dir_ / "calls";
};

// Our children that have ended and not been collected, from /proc.
inline std::set<pid_t> ZombieChildren() {
  std::set<pid_t> zombies;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // A process may end between the listing and the read; getline then leaves the line empty instead of
    // throwing from the stream buffer as a read through istreambuf_iterator does.
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    std::getline(in, stat);
    // "pid (command) state ppid ...": the command may hold blanks and parentheses.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 && state == 'Z' &&
        parent == ::getpid())
      zombies.insert(std::stoi(name));
  }
  return zombies;
}

}  // namespace testing_browser
