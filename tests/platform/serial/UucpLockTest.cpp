// The lock file against what a world-writable lock folder may hold, and against many processes at
// once: over one stale lock, and over pseudo-terminals whose numbers come round again.
#include "platform/serial/UucpLock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/Format.h"
#include "platform/rtl/UniqueFd.h"
#include "platform/serial/PseudoTerminal.h"
#include "platform/serial/SerialDevice.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Files.h"
#include "tests/support/LockFolder.h"

namespace fs = std::filesystem;
using namespace serial;

namespace {

constexpr int kReportLimitMs = 30000;

std::string LockPathFor(const std::string& device) {
  return UucpLock::Folder() + "/" + UucpLock::FileNameFor(device);
}

// A device name of this test process alone, so tests running side by side never share a lock.
class LockFolder : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(lockPath_, ignored);
  }
  const std::shared_ptr<const testsupport::TLockFolder> lockFolder_ = testsupport::TLockFolder::Shared();
  const std::string device_ = rtl::Format("/dev/velmora-lock-test-%d", ::getpid());
  const std::string lockPath_ = LockPathFor(device_);
};

// Everything a child process says, line by line, until each of count children has said a line.
std::vector<std::string> ReadReports(int fd, size_t count) {
  std::vector<std::string> lines;
  std::string pending;
  while (lines.size() < count) {
    pollfd in{fd, POLLIN, 0};
    if (::poll(&in, 1, kReportLimitMs) <= 0) break;
    char chunk[512];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    pending.append(chunk, static_cast<size_t>(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
      lines.push_back(pending.substr(0, end));
  }
  return lines;
}

void Report(int fd, const std::string& line) {
  const std::string text = line + "\n";  // shorter than PIPE_BUF: one write, never mixed with others
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(3);
}

}  // namespace

TEST_F(LockFolder, ALockFileThatIsNotARegularFileRefusesWithoutBeingRead) {
  const std::string refusal = device_ + ": the lock file " + lockPath_ + " is not a regular file";
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"a named pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
      {"a link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
      {"a dangling link", [](const std::string& path) { fs::create_symlink("/nonexistent/lock", path); }},
      {"a folder", [](const std::string& path) { fs::create_directory(path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(lockPath_);
    const UucpLockResult locked = UucpLock::Acquire(device_, device_);
    EXPECT_EQ(locked.status, SerialStatus::Busy);
    EXPECT_EQ(locked.message, refusal);
    EXPECT_FALSE(locked.lock.Held());
    // Left as it was: it is not ours to remove.
    EXPECT_TRUE(fs::symlink_status(lockPath_).type() != fs::file_type::not_found);
    fs::remove(lockPath_);
  }
}

TEST_F(LockFolder, StaleLocksAreTakenOverLiveOnesRefuse) {
  struct Case {
    const char* what;
    std::string text;
    bool flocked;  // held open with an flock by a process, as a live lock of ours is
    std::string refusal;
  };
  const std::string self = rtl::Format("%10d\n", ::getpid());
  const Case cases[] = {
      {"a dead PID", rtl::Format("%10d\n", testsupport::EndedProcessId()), false, ""},
      {"no PID", "garbage\n", false, ""},
      {"an empty file", "", false, ""},
      {"a megabyte of digits", std::string(1 << 20, '7'), false, ""},
      {"a live PID without an flock", self, false,
       rtl::Format("%s is locked by process %d", device_, ::getpid())},
      {"a live PID with an flock", self, true,
       rtl::Format("%s is locked by process %d", device_, ::getpid())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(lockPath_) << c.text;
    rtl::UniqueFd holder(::open(lockPath_.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(holder.IsOpen());
    if (c.flocked) {
      ASSERT_EQ(::flock(holder.Get(), LOCK_EX), 0);
    }
    {
      const UucpLockResult locked = UucpLock::Acquire(device_, device_);
      if (c.refusal.empty()) {
        ASSERT_TRUE(locked) << locked.message;
        EXPECT_TRUE(locked.lock.Held());
        EXPECT_EQ(testsupport::FileText(lockPath_), self);
        EXPECT_EQ(fs::status(lockPath_).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                           fs::perms::group_read | fs::perms::others_read);
      } else {
        EXPECT_EQ(locked.status, SerialStatus::Busy);
        EXPECT_EQ(locked.message, c.refusal);
        EXPECT_EQ(testsupport::FileText(lockPath_), c.text);
      }
    }
    holder.Reset();
    if (c.refusal.empty()) {
      EXPECT_FALSE(fs::exists(lockPath_)) << "released with the lock";
    }
    fs::remove(lockPath_);
  }
}

TEST_F(LockFolder, ALockFlockedByAProcessNamingNoLiveOneStaysLocked) {
  // A holder that forked and ended leaves its child holding the flock of a lock with a dead PID.
  std::ofstream(lockPath_) << rtl::Format("%10d\n", testsupport::EndedProcessId());
  rtl::UniqueFd holder(::open(lockPath_.c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_TRUE(holder.IsOpen());
  ASSERT_EQ(::flock(holder.Get(), LOCK_EX), 0);
  const UucpLockResult locked = UucpLock::Acquire(device_, device_);
  EXPECT_EQ(locked.status, SerialStatus::Busy);
  EXPECT_EQ(locked.message, device_ + " is locked by another process");
  holder.Reset();
  EXPECT_TRUE(UucpLock::Acquire(device_, device_));
}

TEST_F(LockFolder, ReleaseLeavesALockThatReplacedOurs) {
  UucpLockResult locked = UucpLock::Acquire(device_, device_);
  ASSERT_TRUE(locked) << locked.message;
  // A program that takes no flock removed ours by hand and put its own there.
  fs::remove(lockPath_);
  std::ofstream(lockPath_) << "      4242\n";
  locked.lock.Release();
  EXPECT_FALSE(locked.lock.Held());
  EXPECT_EQ(testsupport::FileText(lockPath_), "      4242\n");
}

// Many processes take one stale lock at the same moment: exactly one holds it, its lock file names
// it, and every other one is told that process holds it.
TEST_F(LockFolder, ManyProcessesOverOneStaleLockGiveOneHolder) {
  constexpr int kRounds = 150;
  constexpr int kProcesses = 12;
  for (int round = 0; round < kRounds; ++round) {
    std::ofstream(lockPath_) << rtl::Format("%10d\n", testsupport::EndedProcessId());
    rtl::Pipe start = rtl::OpenPipe(), reports = rtl::OpenPipe(), finish = rtl::OpenPipe();
    ASSERT_TRUE(start.ReadEnd.IsOpen() && reports.ReadEnd.IsOpen() && finish.ReadEnd.IsOpen());
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        start.WriteEnd.Reset();
        reports.ReadEnd.Reset();
        finish.WriteEnd.Reset();
        char go;
        if (::read(start.ReadEnd.Get(), &go, 1) != 0)
          ::_exit(2);  // all go at once, when the parent closes it
        UucpLockResult locked = UucpLock::Acquire(device_, device_);
        Report(reports.WriteEnd.Get(), locked
                                           ? rtl::Format("holds %d %d", ::getpid(),
                                                         std::atoi(testsupport::FileText(lockPath_).c_str()))
                                           : "refused " + locked.message);
        // The holder keeps the lock until every process has answered.
        if (::read(finish.ReadEnd.Get(), &go, 1) != 0) ::_exit(2);
        locked.lock.Release();
        ::_exit(0);
      }
      children.push_back(child);
    }
    start.ReadEnd.Reset();
    reports.WriteEnd.Reset();
    finish.ReadEnd.Reset();
    start.WriteEnd.Reset();
    const std::vector<std::string> said = ReadReports(reports.ReadEnd.Get(), kProcesses);
    reports.ReadEnd.Reset();
    finish.WriteEnd.Reset();
    for (const pid_t child : children) ::waitpid(child, nullptr, 0);

    ASSERT_EQ(said.size(), static_cast<size_t>(kProcesses))
        << "round " << round << ": a process did not answer";
    std::map<std::string, int> holders;
    std::vector<std::string> refusals;
    for (const std::string& line : said) {
      if (line.starts_with("holds ")) {
        std::istringstream words(line.substr(6));
        std::string pid, named;
        words >> pid >> named;
        EXPECT_EQ(named, pid) << "round " << round << ": the holder's lock file names another process";
        ++holders[pid];
      } else {
        refusals.push_back(line);
      }
    }
    ASSERT_EQ(holders.size(), 1u) << "round " << round << ": " << holders.size() << " holders";
    for (const std::string& refusal : refusals)
      EXPECT_EQ(refusal, "refused " + device_ + " is locked by process " + holders.begin()->first)
          << "round " << round;
    EXPECT_FALSE(fs::exists(lockPath_)) << "round " << round << ": the holder's release left its lock";
  }
}

// Processes open and close fresh pseudo-terminals as fast as they can; the numbers come round
// again, and no open may meet the lock of a device that is already closed.
TEST(UucpLockStress, FreshPseudoTerminalsAreNeverFoundLocked) {
  // One folder for all the children: their pseudo-terminals share it, as they would share /run/lock.
  const auto lockFolder = testsupport::TLockFolder::Shared();
  constexpr int kOpens = 300;
  constexpr int kProcesses = 8;
  rtl::Pipe reports = rtl::OpenPipe();
  ASSERT_TRUE(reports.ReadEnd.IsOpen());
  std::vector<pid_t> children;
  for (int i = 0; i < kProcesses; ++i) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      reports.ReadEnd.Reset();
      std::string failures;
      for (int n = 0; n < kOpens && failures.empty(); ++n) {
        PseudoTerminal pty{{.raw = false}};
        pty.CloseSlave();
        const std::string& name = pty.DeviceName();
        OpenResult opened = SerialDevice::Open(name, {});
        if (!opened) {
          failures = opened.message;
        } else if (const std::string held = testsupport::FileText(LockPathFor(fs::canonical(name).string()));
                   held != rtl::Format("%10d\n", ::getpid())) {
          failures = name + ": the lock file holds '" + held + "'";
        }
        // Either side may go first; once both have, the number is free for the next opener.
        if (n % 2) pty.CloseMaster();
        opened.device.Close();
        if (n % 2 == 0) pty.CloseMaster();
      }
      Report(reports.WriteEnd.Get(), failures.empty() ? "ok" : failures);
      ::_exit(0);
    }
    children.push_back(child);
  }
  reports.WriteEnd.Reset();
  const std::vector<std::string> said = ReadReports(reports.ReadEnd.Get(), kProcesses);
  reports.ReadEnd.Reset();
  for (const pid_t child : children) ::waitpid(child, nullptr, 0);
  ASSERT_EQ(said.size(), static_cast<size_t>(kProcesses)) << "a process did not answer";
  for (const std::string& line : said) {
    EXPECT_EQ(line, "ok");
  }
}
