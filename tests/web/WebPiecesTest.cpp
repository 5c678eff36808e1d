// The pieces of the web page that judge what comes from outside: addresses, parameters, text from the
// line, passwords, sessions and the login throttle.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "web/ListenAddress.h"
#include "web/LoginThrottle.h"
#include "web/Password.h"
#include "web/SafeText.h"
#include "web/Sessions.h"

namespace {

using testsupport::TTempDir;
using testsupport::WriteFileText;

TEST(ListenAddress, ParsesHostPortAndTellsLoopback) {
  struct TCase {
    const char* Text;
    const char* Host;
    int Port;
    bool Loopback;
  };
  const TCase cases[] = {
      {"127.0.0.1:8080", "127.0.0.1", 8080, true},
      {"127.3.4.5:1", "127.3.4.5", 1, true},
      {"[::1]:0", "::1", 0, true},
      {"localhost:8080", "localhost", 8080, true},
      {"0.0.0.0:8080", "0.0.0.0", 8080, false},
      {"192.168.1.20:80", "192.168.1.20", 80, false},
      {"[::]:8080", "::", 8080, false},
      {"attendant.lan:8080", "attendant.lan", 8080, false},
  };
  for (const TCase& c : cases) {
    std::string why;
    const auto address = web::ParseListen(c.Text, why);
    // Fatal, because the lines below dereference the result.
    ASSERT_TRUE(address) << c.Text << ": " << why;
    EXPECT_EQ(address->Host, c.Host) << c.Text;
    EXPECT_EQ(address->Port, c.Port) << c.Text;
    EXPECT_EQ(address->Loopback, c.Loopback) << c.Text;
  }
  // Refused here are a missing or empty port, one above 65535 or below 0, trailing letters and an
  // empty host. Each refusal must also fill in the reason.
  for (const char* bad : {"8080", "::1:8080", "127.0.0.1:", "127.0.0.1:70000", "127.0.0.1:-1", "[::1]", ":80",
                          "127.0.0.1:80x"}) {
    std::string why;
    EXPECT_FALSE(web::ParseListen(bad, why)) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
}

// The port is optional, but the host must match as a whole: "127.0.0.1.evil.example" starts like a
// loopback address and is still another host's name.
TEST(ListenAddress, LoopbackHostHeadersOnly) {
  for (const char* host : {"localhost:8080", "127.0.0.1", "127.0.0.1:8080", "[::1]:8080", "[::1]"})
    EXPECT_TRUE(web::IsLoopbackHost(host)) << host;
  for (const char* host : {"", "evil.example", "evil.example:8080", "127.0.0.1.evil.example", "10.0.0.1:8080",
                           "localhost.evil.example"})
    EXPECT_FALSE(web::IsLoopbackHost(host)) << host;
}

// Two dots count only as a whole path component, so "a/../b" is a path while "a..b" and "J.. DOE"
// are not. A leading slash or backslash is enough by itself.
TEST(ListenAddress, PathLikeParameters) {
  for (const char* path : {"../etc/passwd", "a/../b", "/etc/passwd", "..\\x", "..", "x/..", "\\share"})
    EXPECT_TRUE(web::LooksLikePath(path)) << path;
  for (const char* value : {"", "+15551234567", "a..b", "O'Neil", "J.. DOE", "...", "5551234*"})
    EXPECT_FALSE(web::LooksLikePath(value)) << value;
}

TEST(SafeText, LineTextCannotOpenMarkup) {
  const std::string name = "<script>alert(\"x\")</script> O'Neil & co";
  EXPECT_EQ(web::HtmlEscaped(name), "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; O&#39;Neil &amp; co");
  const std::string json = web::JsonText({{"name", name}});
  // No raw markup character may remain in the JSON, yet parsing it must give back the exact name:
  // the characters are escaped, not dropped.
  EXPECT_EQ(json.find_first_of("<>&"), std::string::npos) << json;
  EXPECT_EQ(nlohmann::json::parse(json)["name"], name);
  // Bytes that are not UTF-8 (the line can send anything) are replaced, not a failure.
  EXPECT_EQ(nlohmann::json::parse(web::JsonText({{"name", "A\xff\xfe"}}))["name"],
            "A\xEF\xBF\xBD\xEF\xBF\xBD");
}

// Follows a password through its whole life: read from a stream, hashed to a line, stored in a
// file, read back and compared.
TEST(Password, HashLineFromStdinVerifiesAndIsReadBack) {
  std::istringstream in("correct horse\n");
  std::ostringstream out, err;
  ASSERT_EQ(web::RunHashPassword(in, out, err), 0) << err.str();
  const std::string line = out.str();
  EXPECT_EQ(line.find("correct horse"), std::string::npos);
  EXPECT_TRUE(line.starts_with("$argon2id$")) << line;

  TTempDir dir;
  WriteFileText(dir / "password", line);
  const std::string hash = web::ReadPasswordFile(dir.PathOf("password"));
  // The newline that ended the input is not part of the password, but a trailing space is, as the
  // next check shows.
  EXPECT_TRUE(web::PasswordMatches(hash, "correct horse"));
  EXPECT_FALSE(web::PasswordMatches(hash, "correct horse "));
  // A stored text that is no hash simply does not match; it raises no exception.
  EXPECT_FALSE(web::PasswordMatches("not a hash", "correct horse"));

  // Empty input gives status 1 and a reason on the error stream instead of the hash of an empty
  // password.
  std::istringstream empty("");
  EXPECT_EQ(web::RunHashPassword(empty, out, err), 1);
  EXPECT_NE(err.str().find("empty"), std::string::npos) << err.str();
}

TEST(Password, UnusableFilesAreRefusedWithTheReason) {
  TTempDir dir;
  WriteFileText(dir / "plain", "hunter2\n");
  // The link's target is a usable password file, so the link case can fail only for being a link.
  WriteFileText(dir / "real", web::HashPassword("x") + "\n");
  std::filesystem::create_symlink(dir / "real", dir / "link");
  std::filesystem::create_directory(dir / "folder");
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "no password hash"},
      {"link", "symbolic link"},
      {"folder", "not a regular file"},
      {"missing", "No such file"},
  };
  for (const auto& [name, reason] : cases) {
    // Each refusal must be an EWebSettings whose text names the cause, so a file refused for the
    // wrong reason fails the test too.
    try {
      web::ReadPasswordFile(dir.PathOf(name));
      ADD_FAILURE() << name << " was taken";
    } catch (const web::EWebSettings& failure) {
      EXPECT_NE(std::string(failure.what()).find(reason), std::string::npos) << failure.what();
    }
  }
}

TEST(Sessions, CookiesTokensAndTheTable) {
  EXPECT_EQ(web::CookieValue("a=1; velmora_session=abc; b=2", "velmora_session"), "abc");
  // The cookie's name must match in full, not just at its end; a cookie that is absent reads as
  // empty text.
  EXPECT_EQ(web::CookieValue("xvelmora_session=abc", "velmora_session"), "");
  EXPECT_EQ(web::CookieValue("", "velmora_session"), "");

  web::TSessionTable table;
  const web::TSession session = table.Create();
  EXPECT_EQ(session.Id.size(), 64u);
  EXPECT_NE(session.Id, session.CsrfToken);
  ASSERT_TRUE(table.Find(session.Id));
  EXPECT_EQ(table.Find(session.Id)->CsrfToken, session.CsrfToken);
  // The CSRF token is no key to the table: only the Id finds a session.
  EXPECT_FALSE(table.Find(session.CsrfToken));
  // session is the test's own object, so its Id can still be looked up after the removal.
  table.Remove(session.Id);
  EXPECT_FALSE(table.Find(session.Id));

  EXPECT_TRUE(web::TokensEqual(session.CsrfToken, session.CsrfToken));
  EXPECT_FALSE(web::TokensEqual(session.CsrfToken, session.CsrfToken.substr(1)));
  // Two empty tokens do not count as equal, so a missing token cannot match another missing one.
  EXPECT_FALSE(web::TokensEqual("", ""));
}

// The wait starts at the constructor's one second and doubles: 1 after the first failure, 2 after
// the second, 4 after the third.
TEST(LoginThrottle, EachFailureDoublesTheWaitOfThatAddressOnly) {
  web::TLoginThrottle throttle(std::chrono::seconds(1));
  EXPECT_EQ(throttle.SecondsToWait("10.0.0.1"), 0);
  throttle.Failed("10.0.0.1");
  EXPECT_EQ(throttle.SecondsToWait("10.0.0.1"), 1);
  throttle.Failed("10.0.0.1");
  throttle.Failed("10.0.0.1");
  EXPECT_EQ(throttle.SecondsToWait("10.0.0.1"), 4);
  EXPECT_EQ(throttle.SecondsToWait("10.0.0.2"), 0);
  // With 23 failures in a row doubling alone would give 4194304 seconds; the wait stops at 60.
  for (int i = 0; i < 20; ++i) throttle.Failed("10.0.0.1");
  EXPECT_EQ(throttle.SecondsToWait("10.0.0.1"), 60);
  // One success clears the address's count, and with it the wait still running.
  throttle.Succeeded("10.0.0.1");
  EXPECT_EQ(throttle.SecondsToWait("10.0.0.1"), 0);
}

}  // namespace
