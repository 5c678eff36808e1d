// The program itself, started as a user starts it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

struct Outcome {
  int ExitCode = -1;
  std::string Stderr;
};

// Runs the program with nothing but PATH in its environment.
Outcome RunWithoutDisplay() {
  const testsupport::TTempDir dir("velmora-program");
  testsupport::TChildProcess program(VELMORA_SHOPPING_PROGRAM, {}, dir, "program",
                                     {.Environment = std::vector<std::string>{"PATH=/usr/bin:/bin"}});
  Outcome outcome;
  const std::optional<int> exitCode = program.AwaitExit(std::chrono::seconds(30));
  if (!exitCode) ADD_FAILURE() << "still running after 30 s";
  outcome.ExitCode = exitCode.value_or(-1);
  outcome.Stderr = program.Err();
  return outcome;
}

TEST(Program, WithoutADisplaySaysSoAndEndsWithExitCode1) {
  const Outcome outcome = RunWithoutDisplay();
  EXPECT_EQ(outcome.ExitCode, 1) << "not aborted by Qt";
  EXPECT_NE(outcome.Stderr.find("no display"), std::string::npos) << outcome.Stderr;
  EXPECT_NE(outcome.Stderr.find("xvfb-run"), std::string::npos) << outcome.Stderr;
}

}  // namespace
