#pragma once
// How a session shows the result of a modem operation and why it failed.
#include <cstdint>
#include <string>
#include <string_view>

namespace session {

// "-1", "$4D00 (stopped)", "$2003 (ERROR)", "$1001 (answer 2 of the list)".
std::string ResultText(int32_t Result);
// Why an operation failed, for the one line that says so: the library's last error report (Report,
// already escaped), else the meaning of LastError, else the result; then the modem's last answer line
// (LastAnswer, escaped) unless it is one of success (OK, CONNECT, VCON) or the report holds it already.
std::string FailureReason(int32_t Result, int32_t LastError, std::string_view Report,
                          std::string_view LastAnswer);

}  // namespace session
