#pragma once
// A script of what the line does: one step per line, read and checked in full before the simulator
// starts (README.md describes the steps).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace modemsim {

enum class StepKind {
  Wait,
  Ring,
  CallerId,
  CallerIdData,
  Interject,
  Dle,
  Send,
  Expect,
  Timeout,
  DialResult,
  DialDelay,
  HangUp,
  End,
  Voice
};

std::string_view StepName(StepKind kind);

struct ScriptStep {
  StepKind kind = StepKind::End;
  int line = 0;        // in the file, for messages
  int64_t number = 0;  // milliseconds of wait, timeout and dial-delay
  std::string
      text;  // what expect looks for, the line sent, the DLE codes, the dial outcome (empty: the default)
  std::vector<std::pair<std::string, std::string>> fields;  // caller ID
};

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Script {
 public:
  // Both throw ScriptError, naming the line at fault.
  static Script Parse(std::string_view text);
  static Script Load(const std::string& path);

  const std::vector<ScriptStep>& Steps() const { return steps_; }

 private:
  std::vector<ScriptStep> steps_;
};

}  // namespace modemsim
