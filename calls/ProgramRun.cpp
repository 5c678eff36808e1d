/*
 * Builds the argument list and a merged environment, spawns the program and blocks until it ends.
 * The caller's values replace inherited variables of the same name, and this process's own
 * environment stays unchanged.
 */
#include "calls/ProgramRun.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace calls {

bool RunProgram(const std::string& Program, const std::vector<std::string>& Args,
                const std::vector<std::pair<std::string, std::string>>& Environment, std::string& Why) {
  // By convention the first argument is the program's own name.
  std::vector<std::string> words{Program};
  words.insert(words.end(), Args.begin(), Args.end());
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    bool replaced = false;
    // The "=" is part of the comparison, so that replacing LANG leaves LANGUAGE alone.
    for (const auto& [name, value] : Environment) replaced = replaced || variable.starts_with(name + "=");
    if (!replaced) variables.emplace_back(variable);
  }
  for (const auto& [name, value] : Environment) variables.push_back(name + "=" + value);
  // These pointers lead into the strings of words and variables, so neither vector may change from
  // here until the spawn returns. Both arrays must end in a null pointer.
  std::vector<char*> argv, envp;
  for (std::string& word : words) argv.push_back(word.data());
  for (std::string& variable : variables) envp.push_back(variable.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  // vmodem ignores SIGPIPE, and an ignored signal stays ignored across exec: the program gets the
  // default back, as it would from a shell.
  posix_spawnattr_t attributes;
  if (const int error = ::posix_spawnattr_init(&attributes)) {
    Why = std::string("cannot run it: ") + std::strerror(error);
    return false;
  }
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  // posix_spawnp looks a name without a slash up in PATH. It returns the error number itself, so
  // errno is not consulted here.
  const int started = ::posix_spawnp(&pid, Program.c_str(), nullptr, &attributes, argv.data(), envp.data());
  ::posix_spawnattr_destroy(&attributes);
  if (started != 0) {
    Why = std::string("cannot run it: ") + std::strerror(started);
    return false;
  }
  int status = 0;
  // A signal handled in this process can interrupt the wait, which then starts over; giving up
  // would leave the child unreaped.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      Why = std::string("cannot wait for it: ") + std::strerror(errno);
      return false;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  Why = WIFEXITED(status) ? "it exited with status " + std::to_string(WEXITSTATUS(status))
                          : "it was ended by signal " + std::to_string(WTERMSIG(status));
  return false;
}

}  // namespace calls
