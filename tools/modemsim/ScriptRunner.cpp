/*
 * Plays the script step by step, driven by repeated calls to Advance. Most steps act on the
 * LineControl at once; a step that has to wait makes Advance return with next_ unchanged, so the
 * next call takes up the same step. CommandReceived fills heard_, and Heard searches it and
 * removes what an expect has used up. Once failure_ is set, no further step runs.
 */
#include "tools/modemsim/ScriptRunner.h"
#include "platform/rtl/EscapedText.h"

#include "platform/rtl/Text.h"

namespace modemsim {

ScriptRunner::ScriptRunner(Script script, LineControl& line, TrafficLog& log)
    : script_(std::move(script)), line_(line), log_(log) {}

void ScriptRunner::Advance(TimePoint now) {
  while (!Finished() && failure_.empty()) {
    const ScriptStep& step = script_.Steps()[next_];
    if (step.kind == StepKind::Wait || step.kind == StepKind::Expect) {
      // The step is visited again on each call, so the deadline is set on the first visit only;
      // otherwise it would keep moving away.
      if (!deadline_)
        deadline_ = now + (step.kind == StepKind::Wait ? Milliseconds(step.number) : expectTimeout_);
      // Looking at the commands before the clock lets one that is already queued match even when
      // the deadline has passed.
      if (step.kind == StepKind::Expect && Heard(step.text)) {
        log_.Note("script line " + std::to_string(step.line) + ": heard " + step.text);
      } else if (now < *deadline_) {
        return;
      } else if (step.kind == StepKind::Expect) {
        failure_ = "script line " + std::to_string(step.line) + ": no command with \"" + step.text +
                   "\" within " + std::to_string(expectTimeout_.count()) + " ms";
        log_.Note(failure_);
        return;
      }
      // Cleared so that the next wait or expect sets a deadline of its own.
      deadline_.reset();
    } else if (step.kind == StepKind::HangUp) {
      // The hang-up is requested once; later calls only ask whether the line has closed.
      if (!hangingUp_) Perform(step);
      hangingUp_ = !line_.HungUp();
      if (hangingUp_) return;
    } else {
      Perform(step);
    }
    ++next_;
    // Steps written after "end" are skipped.
    if (step.kind == StepKind::End) next_ = script_.Steps().size();
  }
}

// Finds the first queued command containing the text, ignoring letter case.
bool ScriptRunner::Heard(const std::string& text) {
  const std::string wanted = rtl::LowerCase(text);
  for (auto line = heard_.begin(); line != heard_.end(); ++line) {
    if (rtl::LowerCase(*line).find(wanted) != std::string::npos) {
      // Earlier commands go together with the match. With ATZ, ATDT5 and ATH queued, expecting
      // "dt" leaves only ATH for the next expect.
      heard_.erase(heard_.begin(), line + 1);
      return true;
    }
  }
  return false;
}

void ScriptRunner::Perform(const ScriptStep& step) {
  log_.Note("script line " + std::to_string(step.line) + ": " + std::string(StepName(step.kind)) +
            (step.text.empty() ? "" : " " + rtl::EscapedText(step.text)));
  switch (step.kind) {
    case StepKind::Ring:
      line_.Ring();
      break;
    case StepKind::CallerId:
      line_.CallerId(step.fields);
      break;
    case StepKind::CallerIdData:
      line_.CallerIdData(step.text);
      break;
    case StepKind::Interject:
      line_.Interject(step.text);
      break;
    case StepKind::Dle:
      for (const char code : step.text) line_.SendDleCode(code);
      break;
    case StepKind::Send:
      line_.SendResultLine(step.text);
      break;
    case StepKind::Timeout:
      expectTimeout_ = Milliseconds(step.number);
      break;
    case StepKind::DialResult:
      line_.SetDialOutcome(step.text);
      break;
    case StepKind::DialDelay:
      line_.SetDialDelay(Milliseconds(step.number));
      break;
    case StepKind::HangUp:
      line_.HangUp();
      break;
    case StepKind::End:
      line_.End();
      break;
    case StepKind::Voice:
      line_.SetCallerVoice(step.text);
      break;
    // Advance handles these two itself and doesn't pass them here.
    case StepKind::Wait:
    case StepKind::Expect:
      break;
  }
}

}  // namespace modemsim
