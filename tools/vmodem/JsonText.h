#pragma once
// JSON strings for vmodem's --json output: always valid UTF-8, control characters escaped.
#include <string>
#include <string_view>

namespace vmodem {

std::string JsonString(std::string_view Text);

}  // namespace vmodem
