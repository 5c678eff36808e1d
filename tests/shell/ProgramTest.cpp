// The program itself, started as a user starts it.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <cstdio>
#include <string>

namespace {

struct Outcome {
  int ExitCode = -1;
  std::string Stderr;
};

// Runs the program with nothing but PATH in its environment.
Outcome RunWithoutDisplay() {
  int pipeFds[2];
  EXPECT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  char program[] = VELMORA_SHOPPING_PROGRAM;
  char* argv[] = {program, nullptr};
  char path[] = "PATH=/usr/bin:/bin";
  char* env[] = {path, nullptr};
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, program, &actions, nullptr, argv, env);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  Outcome outcome;
  if (spawned != 0) {
    ::close(pipeFds[0]);
    ADD_FAILURE() << "cannot start " << program;
    return outcome;
  }
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    outcome.Stderr.append(buffer, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) outcome.ExitCode = WEXITSTATUS(status);
  return outcome;
}

TEST(Program, WithoutADisplaySaysSoAndEndsWithExitCode1) {
  const Outcome outcome = RunWithoutDisplay();
  EXPECT_EQ(outcome.ExitCode, 1) << "not aborted by Qt";
  EXPECT_NE(outcome.Stderr.find("no display"), std::string::npos) << outcome.Stderr;
  EXPECT_NE(outcome.Stderr.find("xvfb-run"), std::string::npos) << outcome.Stderr;
}

}  // namespace
