// Settings files full of garbage: the settings keep their defaults, every skipped line is named, and
// reading never hangs on something that is not a file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "shell/links/LinkSettings.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using links::LinkSettings;
using links::LoadLinkSettings;
using namespace std::string_literals;

// Compares the five fields one by one. A field added to LinkSettings has to be added here too, or
// garbage that changes it would go unnoticed by these tests.
bool SameSettings(const LinkSettings& a, const LinkSettings& b) {
  return a.ClickServerHost == b.ClickServerHost && a.PublisherId == b.PublisherId &&
         a.BooksellerHost == b.BooksellerHost && a.AssociateTag == b.AssociateTag &&
         a.browserCommand == b.browserCommand;
}

class GarbageSettings : public ::testing::Test {
 protected:
  // Fixes the name but creates nothing, so a test can put a file, a pipe or a symlink there.
  void SetUp() override { path_ = (dir_ / "shopping.conf").string(); }

  std::string Write(const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // caller loads the path. Opening it also truncates what an earlier round wrote.
    std::ofstream(path_, std::ios::binary) << bytes;
    return path_;
  }

  const testsupport::TTempDir dir_{"velmora-conf"};
  std::string path_;
};

TEST_F(GarbageSettings, RandomBytesKeepTheDefaultsAndEveryWarningNamesItsLine) {
  // A fixed seed repeats the same bytes on every run, so a failing round can be reproduced.
  std::mt19937 random(20261218);
  // The distribution yields int because the standard does not allow it for char types; each value
  // is narrowed to a byte below.
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The size grows with the round, from 4096 bytes in round 0 to 13824 (4096 + 19 * 512) in
    // round 19.
    std::string bytes(4096 + round * 512, '\0');
    for (char& b : bytes) b = static_cast<char>(byte(random));
    Write(bytes);
    const links::LoadedLinkSettings loaded = LoadLinkSettings(path_);
    EXPECT_TRUE(SameSettings(loaded.settings, LinkSettings{}));
    EXPECT_FALSE(loaded.warnings.empty());
    // Escapes the regex operators in the path, where "$&" stands for the matched character:
    // "shopping.conf" becomes "shopping\.conf".
    const std::string escapedPath = std::regex_replace(path_, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    // After 20 warnings, one line counts the rest.
    const std::regex named(escapedPath + "(:[0-9]+: skipped: .*|: [0-9]+ more warnings not shown)");
    // regex_match has to cover the whole warning and "." stops at a line break, so a warning that
    // carried a raw line break from the garbage would fail.
    for (const std::string& warning : loaded.warnings)
      EXPECT_TRUE(std::regex_match(warning, named)) << warning;
  }
}

TEST_F(GarbageSettings, ControlCharactersInAValueSkipTheSettingAndKeepItsDefault) {
  // The NUL and "42" are separate literals because "\042" would be read as one octal escape. The s
  // suffix covers the joined literal and keeps the bytes after the NUL.
  Write(
      "[Links]\n"
      "ClickServerHost = clicks.test\n"
      "PublisherId = PUB\0"
      "42\n"s
      "BooksellerHost = books\x1b[2J.test\n"
      "AssociateTag = tag\x7f\n"
      "[Browser]\n"
      "Command = firefox\t--new-window\n");
  const links::LoadedLinkSettings loaded = LoadLinkSettings(path_);
  LinkSettings expected;
  expected.ClickServerHost = "clicks.test";
  expected.browserCommand = "firefox\t--new-window";  // a tab separates words like a blank
  EXPECT_TRUE(SameSettings(loaded.settings, expected))
      << loaded.settings.PublisherId << " " << loaded.settings.BooksellerHost << " "
      << loaded.settings.AssociateTag;
  EXPECT_EQ(loaded.warnings, std::vector<std::string>({
                                 path_ + ":3: skipped: control character in the value of 'PublisherId'",
                                 path_ + ":4: skipped: control character in the value of 'BooksellerHost'",
                                 path_ + ":5: skipped: control character in the value of 'AssociateTag'",
                             }));
}

TEST_F(GarbageSettings, SomethingThatIsNotAFileIsReportedWithoutWaitingForIt) {
  // A named pipe without a writer would block an ordinary open for ever.
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  links::LoadedLinkSettings loaded = LoadLinkSettings(path_);
  EXPECT_TRUE(SameSettings(loaded.settings, LinkSettings{}));
  EXPECT_EQ(loaded.warnings, std::vector<std::string>({path_ + ": cannot be read: not a regular file"}));

  // A device that never ends.
  fs::remove(path_);
  // The pipe has to be gone by now, since a symlink cannot be created over an existing name.
  fs::create_symlink("/dev/zero", path_);
  loaded = LoadLinkSettings(path_);
  EXPECT_TRUE(SameSettings(loaded.settings, LinkSettings{}));
  EXPECT_EQ(loaded.warnings, std::vector<std::string>({path_ + ": cannot be read: not a regular file"}));
}

}  // namespace
