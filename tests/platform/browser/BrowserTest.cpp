/*
 * Runs LaunchBrowser against scripts that record the arguments they receive, and checks what
 * arrives, what a failed start reports and how ended child processes are collected. Without a
 * watch, a browser that has ended stays a zombie until the next launch collects it. With a watch,
 * the launch hands over a descriptor and a function to call once the descriptor turns readable. A
 * recorded call does not mean that the script has ended, so tests about collection also wait for
 * the zombie or the descriptor.
 */
#include "platform/browser/Browser.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/platform/browser/RecordingBrowser.h"
#include "tests/support/Files.h"

using browser::EBrowserError;
using browser::LaunchBrowser;
using testing_browser::Call;
using testing_browser::RecordingBrowser;
using testing_browser::ZombieChildren;
namespace fs = std::filesystem;

namespace {

std::string LaunchError(const std::vector<std::string>& command) {
  try {
    LaunchBrowser(command, "http://example.com/");
  } catch (const EBrowserError& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(LaunchBrowser, PassesTheCommandWordsAndTheAddressAsSeparateArguments) {
  RecordingBrowser browser;
  // A shell would split this address at the spaces or run parts of it, and touch would then leave
  // a file named pwned in the working directory.
  const std::string address = "http://x.test/a b?q=1&r=2;touch pwned $(id) `id` | cat 'x' \"y\" *";
  LaunchBrowser({browser.Install(), "--new-window", "two words"}, address);
  EXPECT_EQ(browser.AwaitCalls(1), std::vector<Call>({{"--new-window", "two words", address}}));
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST(LaunchBrowser, ReturnsWithoutWaitingForTheBrowser) {
  RecordingBrowser browser;
  const fs::path gate = browser.Dir() / "go";
  // The browser records only after the test opens the gate (or gives up after a minute).
  const std::string waiting =
      "i=0; while [ ! -e '" + gate.string() + "' ] && [ $i -lt 6000 ]; do sleep 0.01; i=$((i+1)); done";
  LaunchBrowser({browser.Install("browser", waiting)}, "http://x.test/");
  // A launcher that waited would return after the script gave up, 6000 steps of 0.01 s later, and
  // the call would be recorded by then.
  EXPECT_TRUE(browser.Calls().empty()) << "the launcher waited for the browser";
  std::ofstream{gate};
  EXPECT_EQ(browser.AwaitCalls(1).size(), 1u);
}

TEST(LaunchBrowser, ABrowserThatCannotStartRaisesTheSystemsText) {
  RecordingBrowser browser;
  const fs::path plainFile = browser.Dir() / "not-executable";
  // The file has a proper script line, so the missing execute permission is what makes the start
  // fail.
  std::ofstream(plainFile) << "#!/bin/sh\n";
  fs::permissions(plainFile, fs::perms::owner_read | fs::perms::owner_write);
  const std::string missing = (browser.Dir() / "missing").string();

  const struct {
    std::vector<std::string> command;
    std::string error;
  } cases[] = {
      {{"velmora-no-such-browser", "--x"},
       "Cannot start the browser 'velmora-no-such-browser': No such file or directory"},
      {{missing}, "Cannot start the browser '" + missing + "': No such file or directory"},
      {{plainFile.string()}, "Cannot start the browser '" + plainFile.string() + "': Permission denied"},
      {{browser.Dir().string()},
       "Cannot start the browser '" + browser.Dir().string() + "': Permission denied"},
      {{}, "Cannot start the browser: no browser command is set"},
      {{"", "x"}, "Cannot start the browser: no browser command is set"},
  };
  for (const auto& c : cases) EXPECT_EQ(LaunchError(c.command), c.error);
  EXPECT_TRUE(browser.Calls().empty());
}

TEST(LaunchBrowser, ALaterLaunchTriesAgain) {
  RecordingBrowser browser;
  const std::string path = (browser.Dir() / "browser").string();
  EXPECT_EQ(LaunchError({path}), "Cannot start the browser '" + path + "': No such file or directory");
  // Install puts the script at the very path that failed before, so a remembered failure would
  // show in the next launch.
  browser.Install("browser");
  LaunchBrowser({path}, "http://x.test/");
  EXPECT_EQ(browser.AwaitCalls(1), std::vector<Call>({{"http://x.test/"}}));
}

TEST(LaunchBrowser, BrowsersThatEndedAreCollectedByTheNextLaunch) {
  RecordingBrowser browser;
  const std::string script = browser.Install();
  LaunchBrowser({script}, "http://x.test/1");
  ASSERT_EQ(browser.AwaitCalls(1).size(), 1u);
  // AwaitCalls returns once the call is recorded, perhaps before the script exits, so the loop
  // waits up to 30 s for the zombie.
  std::set<pid_t> ended = ZombieChildren();
  for (const uint32_t start = rtl::GetTickCount(); ended.empty() && rtl::TicksSince(start) < 30000;
       ended = ZombieChildren())
    rtl::Sleep(2);
  ASSERT_FALSE(ended.empty()) << "the first browser did not end";

  LaunchBrowser({script}, "http://x.test/2");
  // The second browser may be a zombie itself by now, so the check looks just for processes that
  // had ended before its launch.
  for (const pid_t pid : ZombieChildren())
    EXPECT_EQ(ended.count(pid), 0u) << "browser " << pid << " left a zombie";
  EXPECT_EQ(browser.AwaitCalls(2).size(), 2u);
}

// A watch as an event loop keeps it: the descriptors it was given and what to call for each.
struct RecordingWatch {
  struct Watched {
    int fd;
    std::function<void()> ended;
  };
  std::vector<Watched> watched;

  RecordingWatch() {
    // The watch outlasts this call and captures the object's address, so the destructor has to
    // remove it before the object is gone.
    browser::SetEndWatch([this](int fd, std::function<void()> ended) {
      watched.push_back({fd, std::move(ended)});
    });
  }
  ~RecordingWatch() { browser::SetEndWatch({}); }
};

TEST(LaunchBrowser, AWatchedBrowserIsCollectedWhenItsDescriptorTurnsReadable) {
  RecordingBrowser browser;
  RecordingWatch watch;
  const std::string pidFile = (browser.Dir() / "pid").string();
  LaunchBrowser({browser.Install("browser", "echo $$ > '" + pidFile + "'")}, "http://x.test/");
  ASSERT_EQ(watch.watched.size(), 1u);
  const int fd = watch.watched[0].fd;
  pollfd ended{fd, POLLIN, 0};
  ASSERT_EQ(::poll(&ended, 1, 30000), 1) << "the browser did not end";
  // With no call recorded the process file may be absent; 0 is used then, and the comparison below
  // reports the failure.
  const pid_t pid = std::stoi(browser.AwaitCalls(1).empty() ? "0" : testsupport::FileText(pidFile));
  EXPECT_EQ(ZombieChildren(), std::set<pid_t>{pid}) << "it has ended and waits to be collected";

  // Calling the function collects the process and closes the descriptor, so the descriptor must
  // not be used for polling afterwards.
  watch.watched[0].ended();
  EXPECT_TRUE(ZombieChildren().empty());
  EXPECT_FALSE(fs::exists("/proc/" + std::to_string(pid)));
  EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "the descriptor is closed";
}

TEST(LaunchBrowser, ABrowserHandedBackByItsWatchIsCollectedByTheNextLaunch) {
  RecordingBrowser browser;
  RecordingWatch watch;
  const fs::path gate = browser.Dir() / "go";
  // The browser ends only after the test opens the gate (or gives up after a minute).
  const std::string script =
      browser.Install("browser", "i=0; while [ ! -e '" + gate.string() +
                                     "' ] && [ $i -lt 6000 ]; do sleep 0.01; i=$((i+1)); done");
  LaunchBrowser({script}, "http://x.test/1");
  ASSERT_EQ(watch.watched.size(), 1u);
  // The browser is still held at the gate, so this call must leave the process for the next launch
  // to collect.
  watch.watched[0].ended();  // the watch stops before the browser ends
  std::ofstream{gate};
  ASSERT_EQ(browser.AwaitCalls(1).size(), 1u);
  std::set<pid_t> ended = ZombieChildren();
  for (const uint32_t start = rtl::GetTickCount(); ended.empty() && rtl::TicksSince(start) < 30000;
       ended = ZombieChildren())
    rtl::Sleep(2);
  ASSERT_EQ(ended.size(), 1u) << "the first browser did not end";

  // The gate file is still there, so the second script runs straight through without waiting.
  LaunchBrowser({script}, "http://x.test/2");
  for (const pid_t pid : ZombieChildren())
    EXPECT_EQ(ended.count(pid), 0u) << "browser " << pid << " left a zombie";
}
