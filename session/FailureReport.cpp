// TModemSession's failure reports: whether a result is what the step expects, and the one line that
// says why a step failed.
#include "modem/support/AnswerCodes.h"
#include "session/ModemSession.h"
#include "session/ResultText.h"

namespace session {
namespace {

bool Expected(int32_t Result, TExpect Expect) {
  switch (Expect) {
    case TExpect::Zero:
      return Result == modem::mrOk;
    case TExpect::Stopped:
      return Result == modem::mrStopped;
    case TExpect::ZeroOrStopped:
      return Result == modem::mrOk || Result == modem::mrStopped;
    case TExpect::AnswerOk:
      return Result == modem::acOk;
    case TExpect::Alternative:
      return Result >= modem::acUser && Result < modem::acUser + 0x1000;
    case TExpect::AnyAnswer:
      return Result == 0 || Expected(Result, TExpect::Alternative);
  }
  return false;
}

}  // namespace

void TModemSession::BeginCommand() {
  ForgetCommandReports();
  reportedFailure_.reset();
}

void TModemSession::ForgetCommandReports() {
  lastErrorReport_.clear();
  lastAnswer_.clear();
  lastEvent_.clear();
}

bool TModemSession::Check(std::string_view Command, int32_t Result, TExpect Expect) {
  if (Expected(Result, Expect)) return true;
  TakePendingEvents();
  // An interrupted command is reported as such by Run; a failure the command said itself is not said again.
  if (StopRequested() || reportedFailure_ == Command) return false;
  // An operation that an event ended (a time limit, the caller's tone) says which.
  if (Result == modem::mrStopped && lastErrorReport_.empty() && !lastEvent_.empty()) {
    ReportFailure(Command, "stopped by the event " + lastEvent_);
    return false;
  }
  // The flush after an ERROR or a time-out leaves LastError 0: then the modem's report says what happened.
  const std::string why = FailureReason(Result, modem_->LastError, lastErrorReport_, lastAnswer_);
  ReportFailure(Command, why + (modemLost_ ? "; the modem's line hung up" : ""));
  return false;
}

void TModemSession::ReportFailure(std::string_view Command, std::string_view Why) {
  reportedFailure_ = Command;
  console_.EndStatus();
  console_.Err("vmodem: " + std::string(Command) + " failed: " + std::string(Why));
}

}  // namespace session
