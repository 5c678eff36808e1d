#pragma once
// What a script step can make the line do.
#include "tools/modemsim/Clock.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace modemsim {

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

}  // namespace modemsim
