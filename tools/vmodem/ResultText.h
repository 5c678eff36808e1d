#pragma once
// How vmodem shows the result of a modem operation and the meaning of LastError.
#include <cstdint>
#include <string>

namespace vmodem {

// "-1", "$4D00 (stopped)", "$2003 (ERROR)", "$1001 (answer 2 of the list)".
std::string ResultText(int32_t Result);
// "16 (the modem gave an answer that is not expected)".
std::string LastErrorText(int32_t LastError);

}  // namespace vmodem
