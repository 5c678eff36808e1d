// Faults from outside the process: a writer killed while it saves a profile, a second process on the
// same device, log files that cannot be created.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "modem/support/CommPort.h"
#include "modem/support/ModemLogFile.h"
#include "modem/support/ModemProfile.h"
#include "platform/classes/ClassInfo.h"
#include "platform/registry/Hives.h"
#include "platform/rtl/UniqueFd.h"
#include "platform/serial/PseudoTerminal.h"
#include "tests/support/LockFolder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using classes::MakeOwned;
using modem::TModemLogFile;
using modem::TModemPort;
using modem::TModemProfile;
using registry::HKEY_CURRENT_USER;
using namespace std::chrono_literals;

// Every path below Root, folders included.
std::set<std::string> TreeOf(const fs::path& Root) {
  std::set<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(Root)) paths.insert(entry.path().string());
  return paths;
}

// Ends a forked child without running anything of the parent's (no gtest, no static destructors).
[[noreturn]] void EndChild(int Status) { ::_exit(Status); }

// Waits for a child that was told to end; its exit status, or 128 + the signal that ended it.
int Reap(pid_t Child) {
  int status = 0;
  if (::waitpid(Child, &status, 0) != Child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// --- A writer killed while it saves a profile ---

// The 42 values a profile keeps in the registry, by name, as text.
std::map<std::string, std::string> StoredValues(const TModemProfile& Profile) {
  std::map<std::string, std::string> values;
  for (const classes::TPropInfo* setting : Profile.ClassInfo().AllProperties()) {
    if (setting->Name == "Name" || setting->Name == "RecRemoveSilence") continue;
    const classes::TPropValue v = setting->Get(Profile);
    std::string text;
    if (const auto* i = std::get_if<int64_t>(&v))
      text = std::to_string(*i);
    else if (const auto* b = std::get_if<bool>(&v))
      text = *b ? "true" : "false";
    else
      text = "'" + std::get<std::string>(v) + "'";
    values.emplace(setting->Name, text);
  }
  return values;
}

// A profile whose every stored value differs from the same value of the profile of any other Variant.
void MakeVariant(TModemProfile& Profile, int Variant) {
  int n = 0;
  for (const classes::TPropInfo* setting : Profile.ClassInfo().AllProperties()) {
    if (setting->Name == "Name") continue;
    const classes::TPropValue v = setting->Get(Profile);
    ++n;
    if (std::holds_alternative<int64_t>(v))
      setting->Set(Profile, int64_t{Variant * 1000 + n});
    else if (std::holds_alternative<bool>(v))
      setting->Set(Profile, (Variant + n) % 2 == 0);
    else
      setting->Set(Profile, std::string(setting->Name) + " of variant " + std::to_string(Variant));
  }
}

class ProfileKilledWhileSaving : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.Path().empty());
    ::setenv("VELMORA_REGISTRY", (folder_.Path() / "registry.db").c_str(), 1);
  }
  void TearDown() override { ::unsetenv("VELMORA_REGISTRY"); }

  // Forks a child that saves the two variants in turn, for ever; returns once the child has saved
  // Second at least once, so the store may hold either.
  pid_t StartSavingInTurn(TModemProfile& First, TModemProfile& Second) const {
    rtl::Pipe ready = rtl::OpenPipe();
    if (!ready.ReadEnd.IsOpen()) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
      ready.ReadEnd.Reset();
      try {
        Second.SaveToRegistry(HKEY_CURRENT_USER, key_);
        if (::write(ready.WriteEnd.Get(), "r", 1) != 1) EndChild(3);
        for (;;) {
          First.SaveToRegistry(HKEY_CURRENT_USER, key_);
          Second.SaveToRegistry(HKEY_CURRENT_USER, key_);
        }
      } catch (...) {
        EndChild(2);
      }
    }
    ready.WriteEnd.Reset();
    char signal = 0;
    const bool isReady = ::read(ready.ReadEnd.Get(), &signal, 1) == 1;
    ready.ReadEnd.Reset();
    if (!isReady && child > 0) Reap(child);
    return isReady ? child : -1;
  }

  testsupport::TTempDir folder_{"velmora-fault"};
  const std::string key_ = "Software\\Velmora\\Fault";
};

TEST_F(ProfileKilledWhileSaving, LeavesTheOldOrTheNewProfileNeverAMix) {
  TModemProfile first(nullptr), second(nullptr);
  MakeVariant(first, 1);
  MakeVariant(second, 2);
  const auto firstValues = StoredValues(first), secondValues = StoredValues(second);
  ASSERT_EQ(firstValues.size(), 42u);
  for (const auto& [name, value] : firstValues) ASSERT_NE(value, secondValues.at(name)) << name;
  first.SaveToRegistry(HKEY_CURRENT_USER, key_);

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delayUs(0, 20000);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t child = StartSavingInTurn(first, second);
    ASSERT_GT(child, 0) << "the saving child failed before its first save";
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    ASSERT_EQ(Reap(child), 128 + SIGKILL) << "the child ended on its own: a save failed";

    TModemProfile loaded(nullptr);
    MakeVariant(loaded, 3);  // a value the store lacks would show as variant 3
    ASSERT_NO_THROW(loaded.LoadFromRegistry(HKEY_CURRENT_USER, key_));
    const auto values = StoredValues(loaded);
    // Which of the two a kill leaves is up to the moment; either must be whole.
    if (values != firstValues && values != secondValues) {
      std::string fromFirst, fromSecond, fromNeither;
      for (const auto& [name, value] : values)
        (value == firstValues.at(name)    ? fromFirst
         : value == secondValues.at(name) ? fromSecond
                                          : fromNeither) += " " + name;
      ADD_FAILURE() << "a mix; first:" << fromFirst << "\nsecond:" << fromSecond
                    << "\nneither:" << fromNeither;
    }
  }
}

// --- Two processes on one device ---

// A pseudo-terminal whose master side the test holds.
class PseudoTerminal : public ::testing::Test {
 protected:
  const std::shared_ptr<const testsupport::TLockFolder> lockFolder_ = testsupport::TLockFolder::Shared();
  serial::PseudoTerminal pty_{{.raw = false}};  // its slave keeps the line up while no port holds it
  const std::string device_ = pty_.DeviceName();
};

class DeviceOwnedByAnotherProcess : public PseudoTerminal {
 protected:
  void TearDown() override {
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      Reap(child_);
    }
    PseudoTerminal::TearDown();
  }

  // Forks a child that opens the device through a port of its own and holds it until it is killed.
  // False when the child could not open it.
  bool StartOwner() {
    rtl::Pipe ready = rtl::OpenPipe();
    if (!ready.ReadEnd.IsOpen()) return false;
    child_ = ::fork();
    if (child_ == 0) {
      ready.ReadEnd.Reset();
      auto port = MakeOwned<TModemPort>(nullptr);
      port->DeviceName = device_;
      const char result = port->Open() ? 'o' : 'f';
      if (::write(ready.WriteEnd.Get(), &result, 1) != 1) EndChild(3);
      for (;;) ::pause();
    }
    ready.WriteEnd.Reset();
    char result = 0;
    const bool opened = ::read(ready.ReadEnd.Get(), &result, 1) == 1 && result == 'o';
    ready.ReadEnd.Reset();
    return opened;
  }

  pid_t child_ = -1;
};

TEST_F(DeviceOwnedByAnotherProcess, IsRefusedNamingTheOwnerUntilTheOwnerDies) {
  ASSERT_TRUE(StartOwner());
  auto port = MakeOwned<TModemPort>(nullptr);
  port->DeviceName = device_;
  EXPECT_FALSE(port->Open());
  EXPECT_FALSE(port->IsOpen());
  EXPECT_EQ(port->LastOpenError(), device_ + " is locked by process " + std::to_string(child_));
  uint8_t byte = 0;
  EXPECT_EQ(port->Write(&byte, 1), -1);

  // An owner that dies without closing leaves a stale lock, which the next opening clears.
  ASSERT_EQ(::kill(child_, SIGKILL), 0);
  ASSERT_EQ(Reap(child_), 128 + SIGKILL);
  child_ = -1;
  EXPECT_TRUE(port->Open()) << port->LastOpenError();
  EXPECT_EQ(port->LastOpenError(), "");
}

// --- A line that goes away ---

using LineGoesAway = PseudoTerminal;

TEST_F(LineGoesAway, WhatArrivedBeforeIsStillReadThenTheReaderLearnsOfTheLoss) {
  auto port = MakeOwned<TModemPort>(nullptr);
  port->DeviceName = device_;
  std::atomic<int> reports = 0;
  port->OnLineError = [&](int32_t) { ++reports; };
  ASSERT_TRUE(port->Open()) << port->LastOpenError();
  const std::string sent = "the last words before the line went";
  ASSERT_EQ(::write(pty_.Master(), sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
  // Closing the master drops what the port has not taken from the device yet, and a write reaches
  // the slave's queue a moment after it returns: wait until the port has it and the queue stayed empty.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  auto settled = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - settled < 50ms && std::chrono::steady_clock::now() < deadline) {
    int queued = -1;
    if (!port->InputPending() || ::ioctl(pty_.Slave(), FIONREAD, &queued) != 0 || queued != 0)
      settled = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the port did not take the bytes in";
  pty_.CloseMaster();
  while (!port->LineGone() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(port->LineGone());

  std::string got(sent.size(), '\0');
  EXPECT_EQ(port->Read(got.data(), 10), 10);
  EXPECT_EQ(port->Read(got.data() + 10, static_cast<int32_t>(sent.size())),
            static_cast<int32_t>(sent.size()) - 10);
  EXPECT_EQ(got, sent);
  // Nothing more can come: a waiting reader is sent on to a read that fails, and so does a write.
  EXPECT_TRUE(port->InputPending());
  char byte = 0;
  EXPECT_EQ(port->Read(&byte, 1), -1);
  EXPECT_EQ(port->Write(&byte, 1), -1);
  EXPECT_TRUE(port->IsOpen());
  EXPECT_EQ(reports, 1);
  port->Close();
  EXPECT_FALSE(port->LineGone());
  EXPECT_FALSE(port->InputPending());
  EXPECT_EQ(reports, 1);
}

// --- Log files that cannot be created ---

TEST(LogFileThatCannotBeCreated, GivesFalseEveryTimeAndTouchesNothing) {
  const testsupport::TTempDir folder{"velmora-fault"};
  ASSERT_FALSE(folder.Path().empty());
  std::ofstream(folder.Path() / "plain") << "a regular file";
  fs::create_symlink(folder.Path() / "gone" / "target.log", folder.Path() / "dangling.log");
  // Relative names would land in the working folder: an empty one of the test's own.
  fs::create_directory(folder.Path() / "work");
  const fs::path previousWorkingFolder = fs::current_path();
  fs::current_path(folder.Path() / "work");
  const std::set<std::string> before = TreeOf(folder.Path());

  struct Case {
    const char* What;
    fs::path Path;
    bool CreateNew;
    bool AddDateTime;
  };
  const Case cases[] = {
      {"missing folder", folder.Path() / "missing" / "deeper" / "modem.log", false, false},
      {"missing folder, emptied on opening", folder.Path() / "missing" / "modem.log", true, true},
      {"under a regular file", folder.Path() / "plain" / "modem.log", false, true},
      {"under a regular file, emptied on opening", folder.Path() / "plain" / "modem.log", true, false},
      {"link into a missing folder", folder.Path() / "dangling.log", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TModemLogFile log(nullptr);
    log.SetFileName(c.Path.string());
    log.CretateNew = c.CreateNew;
    log.AddDateTime = c.AddDateTime;
    log.Title = "Modem log";
    int titles = 0;
    log.OnGetTitle = [&](classes::TObject*, std::string&) { ++titles; };
    for (int line = 0; line < 3; ++line) {
      bool written = true;
      EXPECT_NO_THROW(written = log.WriteLine("line " + std::to_string(line)));
      EXPECT_FALSE(written);
    }
    EXPECT_FALSE(log.Open());
    EXPECT_TRUE(log.Close());
    EXPECT_EQ(titles, 0) << "a title was asked for a file that never opened";
  }
  fs::current_path(previousWorkingFolder);
  EXPECT_EQ(TreeOf(folder.Path()), before);
  std::ifstream plain(folder.Path() / "plain");
  std::string text;
  std::getline(plain, text);
  EXPECT_EQ(text, "a regular file");
}

}  // namespace
