#pragma once
// Bytes from outside (a caller's name, a modem's answer) made safe to show on a terminal or in a log:
// a terminal acts on control bytes and escape sequences, so every byte outside printable ASCII is
// written as an escape: \\ \r \n for those three, \xHH (upper-case) for every other byte outside
// 0x20-0x7E; the rest stays. Undoing the escapes gives back exactly the bytes.
#include <string>
#include <string_view>

namespace rtl {

std::string EscapedText(std::string_view Bytes);

}  // namespace rtl
