/*
 * Runs a program as a child process for tests, with its output and errors sent to two files that
 * can be read while it runs. The constructor starts it, the Await methods poll the files or the
 * exit state up to a limit, and the destructor kills and collects a child that is still running.
 * The stored exit code is the shared state: once it is set the child has been collected, and its
 * process id is not used again.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

#include "tests/support/Eventually.h"
#include "tests/support/Files.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace testsupport {
namespace {

// Reading a file costs more than asking a flag: a child's output is looked at less often.
constexpr std::chrono::milliseconds kPoll{10};

// The pointers lead into the strings of Words, which must stay alive and unchanged while they are
// used. The null at the end marks the end of the list for the system call.
std::vector<char*> Pointers(std::vector<std::string>& Words) {
  std::vector<char*> pointers;
  for (std::string& word : Words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

TChildProcess::TChildProcess(const std::string& Program, const std::vector<std::string>& Args,
                             const std::filesystem::path& Dir, const std::string& Tag,
                             const TOptions& Options)
    : outPath_(Dir / (Tag + ".out")), errPath_(Dir / (Tag + ".err")) {
  std::vector<std::string> words{Program};
  words.insert(words.end(), Args.begin(), Args.end());
  std::vector<char*> argv = Pointers(words);
  // An unset environment becomes an empty list here only as a filler, since the child then
  // inherits environ. An environment that is set but empty really starts the child without
  // variables.
  std::vector<std::string> environment = Options.Environment.value_or(std::vector<std::string>{});
  std::vector<char*> envp = Pointers(environment);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // The program's path is used as given, without a search of PATH. The error comes back as the
  // result and not in errno.
  const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(),
                                 Options.Environment ? envp.data() : environ);
  // Stands before the throw so that the actions are released on failure too.
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::system_error(failed, std::system_category(), "cannot start " + Program);
}

TChildProcess::~TChildProcess() {
  // The child has been collected, so the system may have given its id to another process, which
  // the kill below would hit.
  if (exitCode_) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

std::string TChildProcess::Out() const { return FileText(outPath_); }
std::string TChildProcess::Err() const { return FileText(errPath_); }

// Never blocks. The status can be collected only once, so it is kept; a child ended by a signal
// has no exit code and is stored as -1.
bool TChildProcess::Ended() {
  int status = 0;
  if (!exitCode_ && ::waitpid(pid_, &status, WNOHANG) == pid_)
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return exitCode_.has_value();
}

bool TChildProcess::AwaitText(const std::filesystem::path& Path, std::string_view Text,
                              std::chrono::milliseconds Limit) {
  const auto shown = [&] { return FileText(Path).find(Text) != std::string::npos; };
  // A child that has ended writes nothing more: what its file holds then is the answer.
  Eventually([&] { return shown() || Ended(); }, Limit, kPoll);
  // Looks once more, because the child may have written the text and ended between the two checks
  // of the condition.
  return shown();
}

bool TChildProcess::AwaitOut(std::string_view Text, std::chrono::milliseconds Limit) {
  return AwaitText(outPath_, Text, Limit);
}

bool TChildProcess::AwaitErr(std::string_view Text, std::chrono::milliseconds Limit) {
  return AwaitText(errPath_, Text, Limit);
}

std::optional<int> TChildProcess::AwaitExit(std::chrono::milliseconds Limit) {
  Eventually([this] { return Ended(); }, Limit, kPoll);
  // Still empty if the limit passed before the child ended.
  return exitCode_;
}

void TChildProcess::Signal(int SignalNumber) const {
  if (!exitCode_) ::kill(pid_, SignalNumber);
}

// Because the child has been waited for, the id returned belongs to no process, not even a zombie,
// until the system reuses it.
pid_t EndedProcessId() {
  const pid_t child = ::fork();
  // _exit skips the exit handlers and does not flush the output buffers copied from the parent,
  // which would otherwise be written twice.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

}  // namespace testsupport
