/*
 * Checks a registry of typed values kept in a database file: key paths, names, kinds of value,
 * updates and the opening of the file itself. Each test has a temporary folder of its own, and
 * several open a second TRegIniFile on the same path to see what has really reached the file. The
 * tests with two processes fork a child through StartChild, which holds an update open while the
 * parent reads or writes. Changes to the environment go through ScopedEnv, so that they end with
 * their scope.
 */
#include "platform/registry/RegIniFile.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/registry/DatabasePath.h"
#include "platform/rtl/UniqueFd.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace registry;

namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // An absent value removes the variable, which is a different case from setting it to an empty
  // string.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old text is copied first, because setenv and unsetenv may invalidate the pointer that
    // getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  // A variable that did not exist before is removed again instead of being left empty.
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

class Registry : public ::testing::Test {
 protected:
  // Gives only the path; the file appears when a TRegIniFile opens it. Repeated calls in one test
  // give the same path, so a second handle reaches the same data.
  std::string Db() const { return (folder_.Path() / "registry.db").string(); }
  testsupport::TTempDir folder_{"registry-test"};
};

// The leading backslash makes the path start at the root, whichever key is open.
constexpr const char* kModemKey = "\\Software\\Velmora\\Modem";

}  // namespace

TEST_F(Registry, TypedValuesSurviveReopening) {
  // The length is given because the zero byte would otherwise end the string after one character.
  const std::string bytes("a\0b\xff\r\n", 6);
  {
    // This handle is closed at the end of the block, so the values below come from the file. An
    // empty section name means the open key itself, and "Lines" a subkey of it.
    TRegIniFile reg(Db());
    ASSERT_TRUE(reg.OpenKey(kModemKey, true));
    reg.WriteInteger("", "Min", INT32_MIN);
    reg.WriteInteger("", "Max", INT32_MAX);
    reg.WriteInteger("", "TransmitGain", -1);
    reg.WriteBool("", "On", true);
    reg.WriteBool("", "Off", false);
    reg.WriteString("", "Empty", "");
    reg.WriteString("", "Bytes", bytes);
    reg.WriteString("Lines", "Name", "in a subkey");
    // A write replaces a value of another kind.
    reg.WriteString("", "Max", "now text");
  }
  TRegIniFile reg(Db());
  ASSERT_TRUE(reg.OpenKey(kModemKey, false));
  EXPECT_EQ(reg.ReadInteger("", "Min", 0), INT32_MIN);
  EXPECT_EQ(reg.ReadString("", "Max", ""), "now text");
  EXPECT_EQ(reg.ReadInteger("", "TransmitGain", 0), -1);
  EXPECT_TRUE(reg.ReadBool("", "On", false));
  EXPECT_FALSE(reg.ReadBool("", "Off", true));
  // A stored empty string is a value, so the default must not replace it.
  EXPECT_EQ(reg.ReadString("", "Empty", "default"), "");
  EXPECT_EQ(reg.ReadString("", "Bytes", ""), bytes);
  EXPECT_EQ(reg.ReadString("Lines", "Name", ""), "in a subkey");
  EXPECT_EQ(reg.ReadInteger("", "Missing", 42), 42);
  EXPECT_EQ(reg.ReadString("NoSection", "Name", "def"), "def");
  EXPECT_TRUE(reg.ValueExists("Lines", "Name"));
  EXPECT_FALSE(reg.ValueExists("", "Name"));
  // Names come in the order of their first write: Max stays second although it was written again
  // as text.
  EXPECT_EQ(reg.ValueNames(),
            (std::vector<std::string>{"Min", "Max", "TransmitGain", "On", "Off", "Empty", "Bytes"}));
  EXPECT_EQ(reg.KeyNames(), (std::vector<std::string>{"Lines"}));
}

TEST_F(Registry, NamesCompareWithoutCaseAndKeepTheFirstSpelling) {
  TRegIniFile reg(Db());
  ASSERT_TRUE(reg.OpenKey("\\Software\\Velmora\\Modem", true));
  reg.WriteInteger("", "PortBaudRate", 9600);
  // Opening with create finds the existing key despite the other spelling and does not add a
  // second one.
  ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\velmora\\MODEM", true));
  reg.WriteInteger("", "PORTBAUDRATE", 19200);
  EXPECT_EQ(reg.ReadInteger("", "portbaudrate", 0), 19200);
  EXPECT_EQ(reg.ValueNames(), std::vector<std::string>{"PortBaudRate"});
  ASSERT_TRUE(reg.OpenKey("\\software\\VELMORA", false));
  EXPECT_EQ(reg.KeyNames(), std::vector<std::string>{"Modem"});
  EXPECT_TRUE(reg.KeyExists("mOdEm"));
  // Only ASCII letters fold: other bytes must match exactly.
  reg.WriteInteger("", "\xc3\x84", 1);
  EXPECT_FALSE(reg.ValueExists("", "\xc3\xa4"));
}

TEST_F(Registry, KeyPathsStartAtTheOpenKeyOrAtTheRoot) {
  TRegIniFile reg(Db());
  ASSERT_TRUE(reg.OpenKey("Software\\\\Velmora\\", true));  // repeated and trailing separators
  ASSERT_TRUE(reg.OpenKey("Modem", true));                  // relative to Software\Velmora
  reg.WriteInteger("", "Port", 3);
  EXPECT_TRUE(reg.KeyExists("\\Software\\Velmora\\Modem"));
  EXPECT_FALSE(reg.KeyExists("Software"));  // relative: Software\Velmora\Modem\Software
  reg.CloseKey();
  // With no key open, a path without a leading backslash starts at the root too.
  EXPECT_EQ(reg.ReadInteger("Software\\Velmora\\Modem", "Port", 0), 3);
  ASSERT_TRUE(reg.OpenKey("\\", false));
  EXPECT_EQ(reg.KeyNames(), std::vector<std::string>{"Software"});

  // Each hive has keys of its own; an identifier that is no hive opens nothing and takes no value.
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(reg.KeyExists("\\Software"));
  reg.SetRootKey(0x12345678);
  EXPECT_FALSE(reg.OpenKey("\\Software", true));
  EXPECT_THROW(reg.WriteInteger("", "Port", 1), ERegistryException);
  reg.SetRootKey(HKEY_CURRENT_USER);
  EXPECT_TRUE(reg.KeyExists("\\Software\\Velmora\\Modem"));
}

TEST_F(Registry, OpeningWithoutCreateCreatesNothing) {
  TRegIniFile reg(Db());
  ASSERT_TRUE(reg.OpenKey("\\Software\\Velmora", true));
  // Two parts of this path are missing. The check at the end shows that no Other was left behind
  // under Software.
  EXPECT_FALSE(reg.OpenKey("\\Software\\Other\\Modem", false));
  EXPECT_FALSE(reg.OpenKey("Missing", false));
  // The open key stays where it was.
  reg.WriteInteger("", "Here", 1);
  EXPECT_TRUE(reg.ValueExists("\\Software\\Velmora", "Here"));
  // Reading through a missing section gives the default and must not create the section either.
  EXPECT_EQ(reg.ReadInteger("Missing\\Deeper", "Here", 7), 7);
  EXPECT_FALSE(reg.ValueExists("Missing", "Here"));
  EXPECT_TRUE(reg.KeyNames().empty());
  ASSERT_TRUE(reg.OpenKey("\\Software", false));
  EXPECT_EQ(reg.KeyNames(), std::vector<std::string>{"Velmora"});
}

TEST_F(Registry, ReadingAnotherKindRaisesAndNamesTheValue) {
  TRegIniFile reg(Db());
  ASSERT_TRUE(reg.OpenKey(kModemKey, true));
  reg.WriteInteger("", "PortBaudRate", 38400);
  reg.WriteBool("", "ModemLogging", true);
  reg.WriteString("", "ModemName", "US Robotics");
  struct Case {
    const char* name;
    // Lambdas without a capture convert to plain function pointers, which lets the table hold
    // them.
    void (*read)(const TRegIniFile&, const char*);
  };
  const auto readInteger = [](const TRegIniFile& r, const char* n) { r.ReadInteger("", n, 0); };
  const auto readBool = [](const TRegIniFile& r, const char* n) { r.ReadBool("", n, false); };
  const auto readString = [](const TRegIniFile& r, const char* n) { r.ReadString("", n, ""); };
  // Three kinds, each read as the two others. The default covers only missing values; a value of
  // the wrong kind raises.
  const Case cases[] = {{"PortBaudRate", readBool},    {"PortBaudRate", readString},
                        {"ModemLogging", readInteger}, {"ModemLogging", readString},
                        {"ModemName", readInteger},    {"ModemName", readBool}};
  for (const Case& c : cases) {
    try {
      c.read(reg, c.name);
      ADD_FAILURE() << c.name << " was read as another kind";
    } catch (const ERegistryException& e) {
      EXPECT_EQ(e.Message(), std::string("Invalid data type for '") + c.name + "'");
    }
  }
}

TEST_F(Registry, DeleteKeyRemovesItsSubkeysAndValues) {
  TRegIniFile reg(Db());
  ASSERT_TRUE(reg.OpenKey("\\Software\\Velmora\\Modem\\Lines\\Deep", true));
  reg.WriteInteger("", "Value", 1);
  ASSERT_TRUE(reg.OpenKey("\\Software\\Velmora\\Keep", true));
  reg.WriteInteger("", "Value", 2);
  EXPECT_TRUE(reg.DeleteKey("\\SOFTWARE\\velmora\\modem"));
  EXPECT_FALSE(reg.DeleteKey("\\Software\\Velmora\\Modem"));
  // An empty path would mean the open key itself, and that is refused.
  EXPECT_FALSE(reg.DeleteKey(""));
  EXPECT_FALSE(reg.KeyExists("\\Software\\Velmora\\Modem\\Lines\\Deep"));
  // The open key is Keep, beside the deleted branch, so its value is untouched.
  EXPECT_EQ(reg.ReadInteger("", "Value", 0), 2);
  // A write into a key deleted under the handle fails instead of leaving an orphan value.
  ASSERT_TRUE(reg.OpenKey("\\Software\\Velmora\\Gone", true));
  ASSERT_TRUE(reg.DeleteKey("\\Software\\Velmora\\Gone"));
  EXPECT_THROW(reg.WriteInteger("", "Value", 3), ERegistryException);
  // Reading from the deleted key just gives the default, unlike the write above.
  EXPECT_EQ(reg.ReadInteger("", "Value", 9), 9);
}

TEST_F(Registry, AnUpdateLandsWholeOrNotAtAll) {
  TRegIniFile reg(Db());
  ASSERT_TRUE(reg.OpenKey(kModemKey, true));
  reg.WriteInteger("", "Port", 1);
  {
    TRegistryTransaction update(reg);
    // Updates do not nest. The refused call must also leave the running update intact, since the
    // writes after it are still expected to be undone together.
    EXPECT_THROW(reg.BeginUpdate(), ERegistryException);
    reg.WriteInteger("", "Port", 2);
    // This write also creates the subkey New, and the key must vanish with the value.
    reg.WriteInteger("New", "Port", 2);
    // Left without Commit, as when a write raises halfway.
  }
  EXPECT_EQ(reg.ReadInteger("", "Port", 0), 1);
  EXPECT_FALSE(reg.KeyExists("New"));
  {
    TRegistryTransaction update(reg);
    reg.WriteInteger("", "Port", 3);
    update.Commit();
  }
  // Commit has already ended the update, so there is none left to end.
  EXPECT_THROW(reg.EndUpdate(), ERegistryException);
  // A second handle sees the value, so it was committed to the file.
  EXPECT_EQ(TRegIniFile(Db()).ReadInteger(std::string(kModemKey), "Port", 0), 3);
}

namespace {

// Runs body in a forked child that reports "ready" through a pipe and then does what after says.
// Returns the child's PID once it is ready, or -1 when it died first.
template <typename Body, typename After>
pid_t StartChild(Body body, After after) {
  rtl::Pipe ready = rtl::OpenPipe();
  if (!ready.ReadEnd.IsOpen()) return -1;
  // A failed fork needs no check of its own: no child holds the write end, so the read below meets
  // the end of the pipe and the result is -1.
  const pid_t child = ::fork();
  if (child == 0) {
    ready.ReadEnd.Reset();
    try {
      body();
      // The exit status tells the cases apart: 3 when the ready byte cannot be written, 2 after an
      // exception, 0 after a full run. _exit skips destructors and exit handlers, so the child
      // does not remove the parent's temporary folder or carry on with the tests.
      if (::write(ready.WriteEnd.Get(), "r", 1) != 1) ::_exit(3);
      after();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  // The parent must close its own write end. Otherwise the read would wait forever for a child
  // that died before writing, because the pipe ends only when its last writer is closed.
  ready.WriteEnd.Reset();
  char signal = 0;
  const bool isReady = ::read(ready.ReadEnd.Get(), &signal, 1) == 1;
  return isReady ? child : -1;
}

}  // namespace

TEST_F(Registry, AnUpdateKilledBeforeItsEndLeavesThePreviousValues) {
  {
    // Closed again before the fork, because an SQLite connection must not be carried into a child
    // process.
    TRegIniFile reg(Db());
    ASSERT_TRUE(reg.OpenKey(kModemKey, true));
    reg.WriteInteger("", "PortBaudRate", 38400);
    reg.WriteString("", "ModemName", "Old");
  }
  // Declared out here so that the child's handle, and with it the open update, lives on after the
  // body has returned. The parent's copy stays empty, as the child fills only its own memory.
  std::optional<TRegIniFile> childRegistry;
  const pid_t child = StartChild(
      [&] {
        childRegistry.emplace(Db());
        childRegistry->OpenKey(kModemKey, false);
        childRegistry->BeginUpdate();
        childRegistry->WriteInteger("", "PortBaudRate", 115200);
        childRegistry->WriteString("", "ModemName", "New");
        childRegistry->WriteBool("Added", "Flag", true);
      },
      [] { ::pause(); });
  ASSERT_GT(child, 0);
  TRegIniFile reg(Db());
  ASSERT_TRUE(reg.OpenKey(kModemKey, false));
  // While the update is open, readers see the values before it.
  EXPECT_EQ(reg.ReadInteger("", "PortBaudRate", 0), 38400);
  ::kill(child, SIGKILL);
  int status = 0;
  // Waiting makes sure that the child is gone, and its locks with it, before the values are
  // checked again.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Death by signal means that no destructor or rollback ran in the child; the old values must
  // come from the file alone.
  ASSERT_TRUE(WIFSIGNALED(status));

  EXPECT_EQ(reg.ReadInteger("", "PortBaudRate", 0), 38400);
  EXPECT_EQ(reg.ReadString("", "ModemName", ""), "Old");
  EXPECT_FALSE(reg.KeyExists("Added"));
  // The dead writer's lock is gone with it.
  reg.WriteInteger("", "PortBaudRate", 57600);
  EXPECT_EQ(TRegIniFile(Db()).ReadInteger(kModemKey, "PortBaudRate", 0), 57600);
}

TEST_F(Registry, AWriterWaitsForAnotherProcessesUpdate) {
  // Creates the key through a temporary handle that is closed before the fork.
  TRegIniFile(Db()).OpenKey(kModemKey, true);
  std::optional<TRegIniFile> childRegistry;
  const pid_t child = StartChild(
      [&] {
        childRegistry.emplace(Db());
        childRegistry->OpenKey(kModemKey, false);
        childRegistry->BeginUpdate();
        childRegistry->WriteInteger("", "FromChild", 1);
      },
      [&] {
        // Holding the lock a moment makes it likely that the parent's write meets it.
        ::usleep(300 * 1000);
        // The update ends only here, after the parent has been told to go on, so the parent's
        // write can fall inside it.
        childRegistry->EndUpdate();
      });
  ASSERT_GT(child, 0);
  TRegIniFile reg(Db());
  ASSERT_TRUE(reg.OpenKey(kModemKey, false));
  // The write must wait for the lock instead of raising at once because the database is busy.
  EXPECT_NO_THROW(reg.WriteInteger("", "FromParent", 2));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Status 0 shows that neither the child's writes nor its EndUpdate raised.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(reg.ReadInteger("", "FromChild", 0), 1);
  EXPECT_EQ(reg.ReadInteger("", "FromParent", 0), 2);
}

TEST_F(Registry, TheDatabasePathFollowsTheEnvironment) {
  const std::string home = (folder_.Path() / "home").string();
  const std::string config = (folder_.Path() / "config").string();
  const std::string explicitPath = (folder_.Path() / "explicit" / "reg.db").string();
  struct Case {
    std::optional<std::string> registry, xdg;
    std::string expected;
  };
  // An explicit path wins over the configuration folder, and an empty one counts as not set. A
  // relative XDG_CONFIG_HOME is passed over in favour of .config in the home folder.
  const Case cases[] = {
      {explicitPath, config, explicitPath},
      {std::nullopt, config, config + "/velmora/registry.db"},
      {"", config, config + "/velmora/registry.db"},
      {std::nullopt, std::nullopt, home + "/.config/velmora/registry.db"},
      {std::nullopt, "relative/config", home + "/.config/velmora/registry.db"},
  };
  ScopedEnv homeEnv("HOME", home);
  for (const Case& c : cases) {
    // Made anew in each round, so that both variables are restored before the next case sets them.
    ScopedEnv registryEnv("VELMORA_REGISTRY", c.registry);
    ScopedEnv xdgEnv("XDG_CONFIG_HOME", c.xdg);
    EXPECT_EQ(DefaultRegistryPath(), c.expected);
    // The default constructor uses it and creates the missing folders.
    TRegIniFile reg;
    EXPECT_EQ(reg.FileName(), c.expected);
    reg.WriteInteger("", "Made", 1);
    EXPECT_TRUE(fs::is_regular_file(c.expected)) << c.expected;
    // The folder did not exist before its first case, so its permissions come from the code that
    // created it: access for the owner alone.
    EXPECT_EQ(fs::status(fs::path(c.expected).parent_path()).permissions(), fs::perms::owner_all)
        << c.expected;
  }
}

TEST_F(Registry, ADatabaseThatCannotBeOpenedRaisesWithTheReason) {
  const fs::path file = folder_.Path() / "plain";
  std::ofstream(file) << "not a database, and long enough to be read as a header by SQLite itself....";
  struct Case {
    std::string path, reason;
  };
  // The three paths fail for different reasons: a plain file stands where a folder is needed, the
  // path is itself a folder, and the file holds something other than a database.
  const Case cases[] = {
      {(file / "registry.db").string(), "Not a directory"},
      {folder_.Path().string(), "unable to open database file"},
      {file.string(), "file is not a database"},
  };
  for (const Case& c : cases) {
    try {
      // The constructor itself must raise, before a value is read or written.
      TRegIniFile reg(c.path);
      ADD_FAILURE() << c.path << " opened";
    } catch (const ERegistryException& e) {
      EXPECT_NE(e.Message().find(c.path), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find(c.reason), std::string::npos) << e.Message();
    }
  }
}

TEST_F(Registry, TheDatabaseIsPrivateAndNeverOpenedThroughALink) {
  // A mask of 022 would let a file be created as 0644, so the 0600 expected below must come from
  // the registry code and not from a strict mask. The mask belongs to the whole process and is put
  // back afterwards.
  const mode_t oldMask = ::umask(022);
  {
    TRegIniFile reg(Db());
    reg.WriteInteger("", "Value", 1);
  }
  ::umask(oldMask);
  EXPECT_EQ(fs::status(Db()).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  const fs::path link = folder_.Path() / "link.db";
  // The target is a valid database, so the link is the only reason for a refusal.
  fs::create_symlink(Db(), link);
  try {
    TRegIniFile reg(link.string());
    // The write stands inside the try block, so the error may come from the constructor or from
    // this first use.
    reg.WriteInteger("", "Value", 2);
    ADD_FAILURE() << "opened through " << link;
  } catch (const ERegistryException& e) {
    // The message names the link that was asked for.
    EXPECT_NE(e.Message().find(link.string()), std::string::npos) << e.Message();
  }
  // The value behind the link is still the first one, so the refused write did not reach it.
  EXPECT_EQ(TRegIniFile(Db()).ReadInteger("", "Value", 0), 1);
}
