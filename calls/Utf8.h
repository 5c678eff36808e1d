#pragma once
// Text for readers that need UTF-8 (JSON): bytes from the line or the file system may be anything.
#include <string>
#include <string_view>

namespace calls {

// Text with every byte that does not belong to a well-formed UTF-8 sequence (overlong forms,
// surrogates and code points above U+10FFFF included) replaced by U+FFFD.
std::string ValidUtf8(std::string_view Text);

}  // namespace calls
