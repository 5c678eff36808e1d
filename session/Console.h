#pragma once
// Everything a modem session's program prints (the attendant's lines go to a sink instead). Lines for
// the user's programs (events, lists, results) go to stdout and are flushed at once, so that a reader
// sees each event when it happens; messages go to stderr. A status line (the progress bar) is drawn
// on stderr only when stderr is a terminal; it is taken away before any other line is printed and
// drawn again after it.
//
// A line that cannot be written to stdout (a full disk, a closed pipe) is remembered with the system's
// reason, and nothing more goes to stdout: the run goes on (a call is not dropped for it) and ends
// with a failure.
//
// No threads: vmodem prints from its main thread only; a console with a sink is used by one thread.
#include <functional>
#include <string>
#include <string_view>

namespace session {

class TConsole {
 public:
  // Where the lines go instead of stdout and stderr (a service's log); Error tells which of the two.
  using TSink = std::function<void(bool Error, std::string_view Line)>;

  TConsole();
  // Every line to Sink, no status line.
  explicit TConsole(TSink Sink);

  void Out(std::string_view Line);
  void Err(std::string_view Line);
  // Whether a status line shows: stderr is a terminal.
  bool ShowsStatus() const { return terminal_; }
  // Replaces the status line; nothing happens when stderr is not a terminal.
  void Status(std::string_view Text);
  // Leaves the last status line standing and starts a new line below it.
  void EndStatus();
  // Why a line could not be written to stdout (strerror); empty while every line went out.
  const std::string& OutFailure() const { return outFailure_; }

 private:
  void TakeStatusAway();
  void DrawStatus();

  const bool terminal_;
  TSink sink_;
  std::string status_;
  bool statusShown_ = false;
  std::string outFailure_;
};

}  // namespace session
