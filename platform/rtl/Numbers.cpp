#include "platform/rtl/Numbers.h"

namespace rtl {

std::string IntToStr(int64_t Value) { return std::to_string(Value); }

int32_t StrToIntDef(std::string_view Text, int32_t Default) {
  size_t i = 0;
  while (i < Text.size() && Text[i] == ' ') ++i;
  bool negative = false;
  if (i < Text.size() && (Text[i] == '+' || Text[i] == '-')) negative = Text[i++] == '-';
  const bool hex = i < Text.size() && Text[i] == '$';
  if (hex) ++i;
  if (i >= Text.size()) return Default;
  const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  uint64_t value = 0;
  for (; i < Text.size(); ++i) {
    const char c = Text[i];
    unsigned digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (hex && c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (hex && c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      return Default;
    value = value * (hex ? 16 : 10) + digit;
    if (value > limit) return Default;
  }
  const uint32_t bits = static_cast<uint32_t>(value);
  const int32_t result = static_cast<int32_t>(bits);
  return negative ? static_cast<int32_t>(0u - bits) : result;
}

}  // namespace rtl
