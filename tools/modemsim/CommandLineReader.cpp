/*
 * Turns bytes into command lines with a three-phase state machine. Feed takes one byte and returns
 * the echo due for it and, when the byte completes a line, the line itself.
 */
#include "tools/modemsim/CommandLineReader.h"

namespace modemsim {

namespace {

bool Is(char byte, char upper) { return byte == upper || byte == upper + ('a' - 'A'); }

}  // namespace

// lastLine_ is kept, so A/ still works after a reset.
void CommandLineReader::Reset() {
  phase_ = Phase::Idle;
  line_.clear();
  tooLong_ = false;
}

CommandLineReader::Step CommandLineReader::Feed(char byte, const ModemState& state) {
  Step step;
  const auto echo = [&](std::string text) {
    if (state.echo) step.echo += text;
  };
  switch (phase_) {
    case Phase::Idle:
      if (Is(byte, 'A')) {
        phase_ = Phase::SawA;
        line_.assign(1, byte);
        echo(line_);
      }
      break;
    case Phase::SawA:
      if (Is(byte, 'T')) {
        phase_ = Phase::InLine;
        line_ += byte;
        echo(std::string(1, byte));
      } else if (byte == '/') {
        echo("/");
        phase_ = Phase::Idle;
        // A/ needs no line end: the slash itself delivers the stored line.
        step.line = lastLine_;
      } else if (Is(byte, 'A')) {
        // In AAT the second A starts the line afresh.
        line_.assign(1, byte);
        echo(line_);
      } else {
        phase_ = Phase::Idle;
      }
      break;
    case Phase::InLine:
      echo(std::string(1, byte));
      if (byte == state.LineEnd()) {
        step.line = line_;
        step.tooLong = tooLong_;
        if (!tooLong_) lastLine_ = line_;
        Reset();
      } else if (byte == state.Backspace()) {
        // The size check keeps the leading AT from being erased.
        if (line_.size() > 2) line_.pop_back();
      } else if (line_.size() < kMaxLine) {
        line_ += byte;
      } else {
        // Excess bytes are dropped, but the line still runs to its end.
        tooLong_ = true;
      }
      break;
  }
  return step;
}

}  // namespace modemsim
