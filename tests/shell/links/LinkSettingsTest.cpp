/*
 * Checks how LoadLinkSettings turns a settings file into a LinkSettings value plus a list of
 * warnings, and how LinkSettingsPath picks the default file. Loading starts from the built-in
 * defaults, and each accepted key replaces one of them; problems become warnings and do not throw.
 * The fixture gives each test its own folder, and ScopedEnv puts environment variables back so
 * that tests do not affect each other. The last test ties the example in the README to the same
 * defaults.
 */
#include "shell/links/LinkSettings.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/browser/CommandLine.h"
#include "shell/links/IniFile.h"
#include "tests/platform/browser/RecordingBrowser.h"

using links::LinkSettings;
using links::LoadLinkSettings;
namespace fs = std::filesystem;

namespace {

// GoogleTest's templates cannot find an operator in this anonymous namespace, so the tests write
// EXPECT_TRUE(a == b) instead of EXPECT_EQ.
bool operator==(const LinkSettings& a, const LinkSettings& b) {
  return a.ClickServerHost == b.ClickServerHost && a.PublisherId == b.PublisherId &&
         a.BooksellerHost == b.BooksellerHost && a.AssociateTag == b.AssociateTag &&
         a.browserCommand == b.browserCommand;
}

// A temporary folder (reusing the recording browser's) with a settings file in it.
class LinkSettingsFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) {
    // Replaces any earlier content and closes the file within the statement, so a test can call
    // Write repeatedly and load right after it.
    std::ofstream(path_) << text;
    return path_;
  }

  testing_browser::RecordingBrowser folder_;
  // Initialized from folder_, which therefore has to be declared before it.
  std::string path_ = (folder_.Dir() / "shopping.conf").string();
};

// Sets or unsets an environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  // Keeps the name as a bare pointer, so it must outlive the object; the tests pass literals. A
  // null value unsets the variable, while "" sets it to an empty text.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copies the old value before the change, because setenv and unsetenv may invalidate the
    // pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty when the variable did not exist, so the destructor can tell that from a variable that
  // was set to "".
  std::optional<std::string> old_;
};

}  // namespace

TEST_F(LinkSettingsFile, AMissingFileGivesTheDefaults) {
  // The fixture has not created the file. Absence is a normal state and gives no warning, unlike a
  // file that exists but cannot be read.
  const links::LoadedLinkSettings loaded = LoadLinkSettings(path_);
  EXPECT_TRUE(loaded.settings == LinkSettings{});
  EXPECT_EQ(LinkSettings{}.browserCommand, "xdg-open");
  EXPECT_TRUE(loaded.warnings.empty());
  EXPECT_TRUE(LoadLinkSettings("").warnings.empty());
}

TEST_F(LinkSettingsFile, ReadsEveryKeyWithoutRegardToCase) {
  Write(
      "# shopping settings\n"
      "[links]\n"
      "CLICKSERVERHOST = clicks.test\n"
      "publisherid = PUB42\n"
      "BooksellerHost=books.test\n"
      "  associateTag  =  tag-21  \n"
      "[BROWSER]\n"
      "command = firefox --new-window\n");
  const links::LoadedLinkSettings loaded = LoadLinkSettings(path_);
  // The values follow the declaration order of the fields in LinkSettings; reordering the fields
  // would mix them up here.
  EXPECT_TRUE(loaded.settings ==
              (LinkSettings{"clicks.test", "PUB42", "books.test", "tag-21", "firefox --new-window"}));
  EXPECT_TRUE(loaded.warnings.empty());
}

TEST_F(LinkSettingsFile, MissingKeysKeepTheirDefaultsAndStrayLinesAreReported) {
  Write(
      "[Links]\n"
      "PublisherId = PUB42\n"
      "this is not a setting\n"
      "PublisherIdd = typo\n"
      "[Other]\n"
      "Anything = belongs to someone else\n"
      "[Browser]\n"
      "ClickServerHost = wrong section\n");
  const links::LoadedLinkSettings loaded = LoadLinkSettings(path_);
  LinkSettings expected;
  expected.PublisherId = "PUB42";
  EXPECT_TRUE(loaded.settings == expected);
  // The section [Other] is passed over silently, while an unknown key in a known section is named.
  // ClickServerHost is a valid key, but under [Browser] it counts as unknown.
  EXPECT_EQ(loaded.warnings, std::vector<std::string>({
                                 path_ + ":3: skipped: not a key = value line",
                                 path_ + ":4: skipped: unknown key 'PublisherIdd' in [Links]",
                                 path_ + ":8: skipped: unknown key 'ClickServerHost' in [Browser]",
                             }));
}

TEST_F(LinkSettingsFile, AFileThatCannotBeReadIsReportedAndGivesTheDefaults) {
  // A directory in place of the file exists but cannot be read as one.
  fs::create_directory(path_);
  const links::LoadedLinkSettings loaded = LoadLinkSettings(path_);
  EXPECT_TRUE(loaded.settings == LinkSettings{});
  EXPECT_EQ(loaded.warnings, std::vector<std::string>({path_ + ": cannot be read: Is a directory"}));
}

TEST_F(LinkSettingsFile, AFileOver1MiBIsRefusedWithOneWarning) {
  const std::string line = "AssociateTag = read\n";
  std::string text = "[Links]\n" + line;
  // Pads with "#" on a line of its own, which is a comment and adds no warning. The first two
  // lines take 28 bytes (8 + 20), so the padding brings the text to the limit exactly.
  text += std::string(links::kMaxSettingsFileBytes - text.size(), '#');
  const links::LoadedLinkSettings atLimit = LoadLinkSettings(Write(text));
  EXPECT_EQ(atLimit.settings.AssociateTag, "read") << "exactly 1 MiB is read";
  // One byte more and nothing of the file is used: AssociateTag falls back to its default although
  // its line is valid.
  const links::LoadedLinkSettings over = LoadLinkSettings(Write(text + "#"));
  EXPECT_TRUE(over.settings == LinkSettings{});
  EXPECT_EQ(over.warnings, std::vector<std::string>{
                               path_ + ": not read: larger than 1 MiB; the built-in settings are used"});
}

TEST_F(LinkSettingsFile, AtMost20WarningsThenACountOfTheRest) {
  // 20 fits without a summary, 21 is the first count that needs one, and 1000 ends with "980 more
  // warnings not shown".
  for (const int bad : {20, 21, 1000}) {
    SCOPED_TRACE(bad);
    std::string text = "[Links]\n";
    for (int i = 0; i < bad; ++i) text += "garbage\n";
    const std::vector<std::string> warnings = LoadLinkSettings(Write(text)).warnings;
    ASSERT_EQ(warnings.size(), bad == 20 ? 20u : 21u);
    EXPECT_EQ(warnings[19], path_ + ":21: skipped: not a key = value line");
    if (bad > 20) {
      EXPECT_EQ(warnings[20], path_ + ": " + std::to_string(bad - 20) + " more warnings not shown");
    }
  }
}

TEST(LinkSettingsPath, FollowsTheConfigHomeOrTheHomeFolder) {
  const ScopedEnv home("HOME", "/home/shopper");
  {
    // Restored at the end of this block, before the loop sets its own values.
    const ScopedEnv config("XDG_CONFIG_HOME", "/etc/xdg-test");
    EXPECT_EQ(links::LinkSettingsPath(), "/etc/xdg-test/velmora/shopping.conf");
  }
  // The cast lets the list deduce const char* for all three. An unset, empty or relative
  // XDG_CONFIG_HOME falls back to .config under HOME.
  for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/config"}) {
    const ScopedEnv config("XDG_CONFIG_HOME", ignored);
    EXPECT_EQ(links::LinkSettingsPath(), "/home/shopper/.config/velmora/shopping.conf");
  }
}

TEST_F(LinkSettingsFile, TheDefaultPathIsRead) {
  const fs::path config = folder_.Dir() / "config";
  fs::create_directories(config / "velmora");
  std::ofstream(config / "velmora" / "shopping.conf") << "[Links]\nAssociateTag = from-config-home\n";
  // Points the default path into the temporary folder, so the settings of whoever runs the tests
  // are neither read nor needed.
  const ScopedEnv env("XDG_CONFIG_HOME", config.c_str());
  EXPECT_EQ(LoadLinkSettings().settings.AssociateTag, "from-config-home");
}

// The example in README.md, copied as a user would copy it, gives exactly the values it shows.
TEST_F(LinkSettingsFile, TheReadmeExampleWorksCopiedVerbatim) {
  std::ifstream readme(VELMORA_README);
  ASSERT_TRUE(readme) << VELMORA_README;
  std::string example, line;
  // The order of the checks in the loop matters: the closing fence ends it before being added, and
  // inBlock is set last so that the opening fence is left out too. An ini block before the mention
  // of shopping.conf is ignored.
  bool afterMention = false, inBlock = false;
  while (std::getline(readme, line)) {
    if (inBlock && line == "```") break;
    if (inBlock) example += line + "\n";
    if (line.find("shopping.conf") != std::string::npos) afterMention = true;
    if (afterMention && line == "```ini") inBlock = true;
  }
  ASSERT_FALSE(example.empty()) << "no ```ini block after the mention of shopping.conf in " << VELMORA_README;

  const links::IniText ini = links::ParseIni(example, "README.md");
  ASSERT_EQ(ini.entries.size(), 5u) << example;
  const LinkSettings defaults;
  for (const links::IniEntry& entry : ini.entries) {
    // Any key not named here is compared with AssociateTag, so a misspelt key fails on its value
    // or in the load below.
    const std::string& expected = entry.key == "Command"           ? defaults.browserCommand
                                  : entry.key == "ClickServerHost" ? defaults.ClickServerHost
                                  : entry.key == "PublisherId"     ? defaults.PublisherId
                                  : entry.key == "BooksellerHost"  ? defaults.BooksellerHost
                                                                   : defaults.AssociateTag;
    EXPECT_EQ(entry.value, expected) << entry.key;
  }
  // ParseIni accepts any section and key; loading the example as well catches a key that is
  // unknown or in the wrong section.
  const links::LoadedLinkSettings loaded = LoadLinkSettings(Write(example));
  // front() runs just when the check fails, and then the list is not empty.
  EXPECT_TRUE(loaded.warnings.empty()) << loaded.warnings.front();
  EXPECT_EQ(browser::SplitCommand(loaded.settings.browserCommand), std::vector<std::string>{"xdg-open"});
}
