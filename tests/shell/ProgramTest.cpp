// The program itself, started as a user starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

// An exitCode of -1 means that no exit came within the wait. A normal exit status lies between 0
// and 255, so a hang cannot pass for an expected code.
struct Outcome {
  int exitCode = -1;
  std::string stdoutText;
  std::string stderrText;
};

// Runs the program with Args and nothing but PATH and More in its environment (so no display).
Outcome RunWith(std::vector<std::string> more = {}, const std::vector<std::string>& args = {}) {
  const testsupport::TTempDir dir("velmora-program");
  more.push_back("PATH=/usr/bin:/bin");
  // The private config directory keeps a settings file of the user running the tests from changing
  // the outcome.
  more.push_back("XDG_CONFIG_HOME=" + dir.Path().string());
  testsupport::TChildProcess program(VELMORA_SHOPPING_PROGRAM, args, dir, "program", {.Environment = more});
  Outcome outcome;
  const std::optional<int> exitCode = program.AwaitExit(std::chrono::seconds(30));
  // ADD_FAILURE records the failure and goes on, so the output gathered so far still reaches the
  // caller's messages.
  if (!exitCode) ADD_FAILURE() << "still running after 30 s";
  outcome.exitCode = exitCode.value_or(-1);
  outcome.stdoutText = program.Out();
  outcome.stderrText = program.Err();
  return outcome;
}

TEST(Program, WithoutADisplaySaysSoAndEndsWithExitCode1) {
  const Outcome outcome = RunWith();
  // Qt aborts the process when it can load no platform plugin, so an ordinary exit with 1 shows
  // that the program noticed first.
  EXPECT_EQ(outcome.exitCode, 1) << "not aborted by Qt";
  EXPECT_NE(outcome.stderrText.find("no display"), std::string::npos) << outcome.stderrText;
  EXPECT_NE(outcome.stderrText.find("xvfb-run"), std::string::npos) << outcome.stderrText;
}

TEST(Program, ADisplayOrPlatformThatCannotBeOpenedGivesOneClearLineAndExitCode1) {
  const struct {
    std::string variable;
    std::vector<std::string> named;
  } cases[] = {
      {"DISPLAY=:987", {"cannot open the display ':987'", "xvfb-run"}},
      {"QT_QPA_PLATFORM=nosuchplatform", {"'nosuchplatform' (QT_QPA_PLATFORM) cannot be loaded"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variable);
    const Outcome outcome = RunWith({c.variable});
    EXPECT_EQ(outcome.exitCode, 1) << "not aborted by Qt";
    for (const std::string& text : c.named)
      EXPECT_NE(outcome.stderrText.find(text), std::string::npos) << outcome.stderrText;
    // "Reinstalling" comes from Qt's own message about a platform plugin that fails to load;
    // finding it would mean Qt's text got through beside the program's.
    EXPECT_EQ(outcome.stderrText.find("Reinstalling"), std::string::npos) << outcome.stderrText;
    // Exactly one newline means one finished line: a second line or a missing line end both fail.
    EXPECT_EQ(std::count(outcome.stderrText.begin(), outcome.stderrText.end(), '\n'), 1)
        << outcome.stderrText;
  }
}

TEST(Program, HelpAndVersionNeedNoDisplayAndABadCommandLineEndsWithExitCode2) {
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string out;
    std::string err;
  } cases[] = {
      {{"--help"}, 0, "VELMORA_ASSETS", ""},
      {{"-h"}, 0, "Usage: velmora-shopping", ""},
      {{"--version"}, 0, "velmora-shopping " VELMORA_VERSION "\n", ""},
      {{"--help", "--colour"},
       2,
       "",
       "velmora-shopping: unknown option '--colour'\nTry 'velmora-shopping --help'"},
      {{"-platform", "xcb"}, 2, "", "unknown option '-platform'"},
      {{"store"}, 2, "", "unexpected argument 'store'"},
  };
  for (const auto& c : cases) {
    // The first argument labels the case, so every row needs at least one.
    SCOPED_TRACE(c.args.front());
    const Outcome outcome = RunWith({}, c.args);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    // An empty expectation needs its own branch: find("") matches at position 0 of any text, so
    // the search below would accept unwanted output.
    if (c.out.empty())
      EXPECT_EQ(outcome.stdoutText, "");
    else
      EXPECT_NE(outcome.stdoutText.find(c.out), std::string::npos) << outcome.stdoutText;
    if (c.err.empty())
      EXPECT_EQ(outcome.stderrText, "");
    else
      EXPECT_NE(outcome.stderrText.find(c.err), std::string::npos) << outcome.stderrText;
  }
}

}  // namespace
