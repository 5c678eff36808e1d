// The configuration reader in-process: what each key does to the configuration, and the errors.
#include "tools/attendant/Config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace attendant {
namespace {

constexpr const char* kGood =
    "[line home]\ndevice = /dev/ttyACM0\nmessages = /m\ngreeting = /g.wav\nscreen-prompt = /p.wav\n"
    "on-message = /bin/notify\nset = RecMaxLen = 120\nset=CommandEcho=yes\n"
    "[screening]\nprivate = greeting\nscreen-digit = #\n[log]\ndatabase = /db/calls.db\n";

TEST(ConfigTest, EveryKeyLandsInTheConfiguration) {
  const TConfigResult result = ReadConfigText(kGood, "a.conf", "/default.db");
  ASSERT_TRUE(result.Config) << (result.Errors.empty() ? "" : result.Errors[0]);
  const TAttendantConfig& config = *result.Config;
  ASSERT_EQ(config.Lines.size(), 1u);
  const TLineConfig& line = config.Lines[0];
  EXPECT_EQ(line.Name, "home");
  EXPECT_EQ(line.Driver, "auto");
  // The text sets neither a driver nor a ring count, so "auto" and 2 are the reader's defaults.
  EXPECT_EQ(line.Rings, 2);
  EXPECT_EQ(line.OnMessage, "/bin/notify");
  // The value of a set key is itself NAME = VALUE. The first '=' ends the key, the second splits
  // the setting, and blanks around either one are dropped. The pairs keep the order of the file.
  EXPECT_EQ(line.Settings,
            (std::vector<std::pair<std::string, std::string>>{{"RecMaxLen", "120"}, {"CommandEcho", "yes"}}));
  EXPECT_EQ(config.Rules.ActionFor(calls::TCallClass::Private), calls::TCallAction::Greeting);
  // The text gives an action for private callers alone, so HangUp for blocked ones shows that a
  // [screening] section leaves the other defaults in place.
  EXPECT_EQ(config.Rules.ActionFor(calls::TCallClass::Blocked), calls::TCallAction::HangUp);
  EXPECT_EQ(config.Rules.ScreenDigit, '#');
  EXPECT_EQ(config.Database, "/db/calls.db");
  EXPECT_EQ(config.Web.Listen, "127.0.0.1:8080");
  // Defaults, and a value longer than libinih's usual 200-byte lines.
  const std::string folder = "/" + std::string(300, 'm');
  // The folder is 301 characters long and must come back uncut. This text has no [log] section, so
  // the database path handed in as the third argument has to appear, and it names no device, which
  // is accepted.
  const TConfigResult other = ReadConfigText(
      "[line a]\nmessages=" + folder + "\ngreeting=/g\nscreen-prompt=/p\n", "b.conf", "/default.db");
  ASSERT_TRUE(other.Config) << other.Errors[0];
  EXPECT_EQ(other.Config->Database, "/default.db");
  EXPECT_EQ(other.Config->Lines[0].Messages, folder);
}

// Each case adds one faulty piece to a text that is good by itself, so the first error must come
// from that piece. Errors about a key carry the key's line, 15, even where the section's name is
// at fault, as with "bad/name"; the garbage line has no header before it and is reported at 14.
TEST(ConfigTest, BadValuesAreRefusedWithFileLineAndKey) {
  struct TCase {
    std::string Extra;  // appended to the good file, from line 14 on
    std::string Error;
  };
  const TCase cases[] = {
      {"[line home]\nset = NoSuchSetting=1\n", "a.conf:15: set: the profile has no setting 'NoSuchSetting'"},
      {"[line home]\nset = RecMaxLen=-5\n", "a.conf:15: set: RecMaxLen: '-5' is out of range"},
      {"[line home]\nkeep = mp3\n", "a.conf:15: keep: wav, rmd or raw, not 'mp3'"},
      {"[line home]\ndriver = Hayes\n", "a.conf:15: driver: no driver is called 'Hayes'"},
      {"[line home]\nring-gap = 10\n", "a.conf:15: ring-gap: milliseconds from 1000 to 60000"},
      {"[line office]\ndevice = /dev/ttyACM0\nmessages = /m\ngreeting = /g\nscreen-prompt = /p\n",
       "a.conf:15: device: /dev/ttyACM0 is the device of another line too"},
      {"[screening]\nscreen-digit = 12\n", "a.conf:15: screen-digit: one DTMF digit"},
      {"[screening]\nscreen-seconds = 0\n", "a.conf:15: screen-seconds: a whole number from 1 to 120"},
      {"[screening]\nfriends = ring\n", "a.conf:15: friends: unknown key in [screening]"},
      {"[line bad/name]\nrings = 3\n", "a.conf:15: rings: a line's name is one word"},
      {"[web]\nlisten = 8080\n", "a.conf:15: listen: HOST:PORT"},
      {"[web]\nlisten = [::]:8080\n", "a.conf:15: listen: [::]:8080 is reachable from other machines"},
      {"[web]\npassword-file = /nonexistent/pw\n", "a.conf:15: password-file: /nonexistent/pw: No such file"},
      {"garbage line\n", "a.conf:14: not a [section] or a NAME = VALUE line"},
      {"[line home]\ngreeting = \x1b[2J\n", "a.conf:15: greeting: the value holds a control character"},
      {"[line home]\ngreeting = /" + std::string(5000, 'g') + "\n",
       "a.conf:15: the line is longer than 4096 bytes"},
  };
  for (const TCase& c : cases) {
    const TConfigResult result = ReadConfigText(std::string(kGood) + c.Extra, "a.conf", "/default.db");
    EXPECT_FALSE(result.Config) << c.Extra;
    ASSERT_FALSE(result.Errors.empty()) << c.Extra;
    // Compares just the beginning of the message, as long as the expected text. "No such file"
    // therefore matches whatever the system's error text adds after it, while a message shorter
    // than expected still fails.
    EXPECT_EQ(result.Errors[0].substr(0, c.Error.size()), c.Error) << result.Errors[0];
  }
  // An empty text has no line to point at, so the error names the file alone, and it must be the
  // sole one.
  const TConfigResult empty = ReadConfigText("", "e.conf", "/d");
  ASSERT_EQ(empty.Errors.size(), 1u);
  EXPECT_EQ(empty.Errors[0], "e.conf: no [line NAME] section: the attendant needs at least one modem");
  const TConfigResult noGreeting = ReadConfigText("[line home]\nmessages = /m\n", "g.conf", "/d");
  ASSERT_FALSE(noGreeting.Errors.empty());
  EXPECT_EQ(noGreeting.Errors[0],
            "g.conf:2: greeting: [line home] needs it for the voicemail, greeting and screen actions");
}

// Both halves read the same text and differ in the file's mode alone: 0644 must be refused and
// 0600 accepted. The mode is set explicitly because the one a new file gets depends on the umask.
TEST(ConfigTest, APasswordFileMayNotBeReadableByEveryone) {
  const testsupport::TTempDir dir("attendant-config-test");
  const std::string password = dir.PathOf("password");
  testsupport::WriteFileText(password, "secret\n");
  const std::string web = "[web]\nlisten = 0.0.0.0:8080\npassword-file = " + password + "\n";
  ::chmod(password.c_str(), 0644);
  const TConfigResult open = ReadConfigText(std::string(kGood) + web, "a.conf", "/d");
  ASSERT_FALSE(open.Errors.empty());
  EXPECT_NE(open.Errors[0].find("can be read by everyone"), std::string::npos) << open.Errors[0];
  ::chmod(password.c_str(), 0600);
  const TConfigResult closed = ReadConfigText(std::string(kGood) + web, "a.conf", "/d");
  ASSERT_TRUE(closed.Config) << closed.Errors[0];
  // With a password file, listening on every interface is accepted, whereas the table above has
  // [::]:8080 refused without one. The value is split at the colon into host and a numeric port.
  EXPECT_EQ(closed.Config->Web.Host, "0.0.0.0");
  EXPECT_EQ(closed.Config->Web.Port, 8080);
}

}  // namespace
}  // namespace attendant
