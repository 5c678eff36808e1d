#include "session/ResultText.h"

#include <string_view>

#include "modem/engine/Codes.h"
#include "modem/engine/Results.h"
#include "modem/support/AnswerCodes.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

namespace session {
namespace {

// What the user can do about a value, after its meaning.
std::string_view Hint(int32_t LastError) {
  return LastError == modem::leNoModemName ? ": name a driver with --driver" : "";
}

}  // namespace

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

}  // namespace session
