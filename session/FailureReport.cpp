// TModemSession's failure reports: whether a result is what the step expects, and the one line that
// says why a step failed.
#include <string>
#include <string_view>

#include "modem/engine/Codes.h"
#include "modem/engine/Results.h"
#include "modem/support/AnswerCodes.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "session/ModemSession.h"

namespace session {
namespace {

// What the user can do about a value, after its meaning.
std::string_view Hint(int32_t LastError) {
  return LastError == modem::leNoModemName ? ": name a driver with --driver" : "";
}

// "-1", "$4D00 (stopped)", "$2003 (ERROR)", "$1001 (answer 2 of the list)".
std::string ResultText(int32_t Result) {
  if (Result > -0x1000 && Result < modem::acUser) return rtl::IntToStr(Result);
  const std::string hex = rtl::Format("$%0.4x", Result);
  if (Result == modem::mrStopped) return hex + " (stopped)";
  if (Result == modem::acUnknown) return hex + " (no expected answer)";
  if (Result >= modem::acUser && Result < modem::acUser + 0x1000)
    return hex + rtl::Format(" (answer %d of the list)", Result - modem::acUser + 1);
  const std::string answer = modem::IntToIdentDef(Result, "", modem::AnswerMap);
  return answer.empty() ? hex : hex + " (" + answer + ")";
}

// Why an operation failed: the library's last error report (Report, already escaped), else the
// meaning of LastError, else the result; then the modem's last answer line (LastAnswer, escaped)
// unless it is one of success (OK, CONNECT, VCON) or the report holds it already.
std::string FailureReason(int32_t Result, int32_t LastError, std::string_view Report,
                          std::string_view LastAnswer) {
  std::string why;
  if (!Report.empty())
    why = std::string(Report) + std::string(Hint(LastError));
  else if (LastError != modem::leNone && !modem::LastErrorName(LastError).empty())
    why = std::string(modem::LastErrorName(LastError)) + std::string(Hint(LastError));
  else
    why = "it ended with result " + ResultText(Result);
  // The answers of a command that went well say nothing about the failure.
  const bool success = LastAnswer == "OK" || LastAnswer == "CONNECT" || LastAnswer == "VCON";
  if (!LastAnswer.empty() && !success && why.find(LastAnswer) == std::string::npos)
    why += "; the modem's last answer was " + std::string(LastAnswer);
  return why;
}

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
