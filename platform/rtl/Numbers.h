#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

std::string IntToStr(int64_t Value);

// Decimal with an optional sign, or hexadecimal after '$' ("$1F", "-$10"); leading blanks are
// allowed. Anything else, trailing characters or a value outside 32 bits gives Default.
// Hexadecimal takes the full 32-bit pattern, so "$FFFFFFFF" is -1.
int32_t StrToIntDef(std::string_view Text, int32_t Default);

}  // namespace rtl
