#pragma once
// Plays a script against the line: the steps run in order; "wait", "expect" and "hangup" (until the line
// is closed) hold the ones after them.
// An expect looks at the command lines received since the previous expect matched, so a command that
// came while the script was still waiting is not missed.
//
// Single-threaded: called from the simulator's poll loop.
#include "tools/modemsim/Clock.h"
#include "tools/modemsim/Script.h"
#include "tools/modemsim/TrafficLog.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace modemsim {

// What a script step can make the line do.
class LineControl {
 public:
  virtual ~LineControl() = default;

  virtual void Ring() = 0;
  virtual void CallerId(const std::vector<std::pair<std::string, std::string>>& fields) = 0;
  // The unformatted form: the message of the line as hexadecimal text, one line.
  virtual void CallerIdData(std::string_view hex) = 0;
  // The next command line's result comes after this line, between the echo and the result.
  virtual void Interject(std::string text) = 0;
  virtual void SendDleCode(char code) = 0;
  virtual void SendResultLine(std::string_view text) = 0;
  virtual void SetDialOutcome(std::string outcome) = 0;
  virtual void SetDialDelay(Milliseconds delay) = 0;
  // What the caller says in the following recordings: a WAV file, converted to 8000 Hz mono.
  virtual void SetCallerVoice(const std::string& wavFile) = 0;
  // Closes the line, once the host has read what came before: the host sees the hang-up.
  virtual void HangUp() = 0;
  virtual bool HungUp() const = 0;
  // Stops the simulator.
  virtual void End() = 0;
};

class ScriptRunner {
 public:
  ScriptRunner(Script script, LineControl& line, TrafficLog& log);

  void CommandReceived(const std::string& line) { heard_.push_back(line); }
  // Runs every step that can run by now.
  void Advance(TimePoint now);
  std::optional<TimePoint> NextDeadline() const { return deadline_; }

  bool Finished() const { return next_ >= script_.Steps().size(); }
  // Why the script failed (an expect that timed out); empty while it has not.
  const std::string& Failure() const { return failure_; }

 private:
  bool Heard(const std::string& text);
  void Perform(const ScriptStep& step);

  static constexpr Milliseconds kDefaultExpectTimeout{10000};

  Script script_;
  LineControl& line_;
  TrafficLog& log_;
  size_t next_ = 0;
  std::optional<TimePoint> deadline_;  // of the wait or expect under way
  bool hangingUp_ = false;
  std::deque<std::string> heard_;
  Milliseconds expectTimeout_ = kDefaultExpectTimeout;
  std::string failure_;
};

}  // namespace modemsim
