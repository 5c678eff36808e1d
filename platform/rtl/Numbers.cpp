/*
 * Converts between integers and text; the parser answers refused input with the caller's Default
 * instead of an exception.
 */
#include "platform/rtl/Numbers.h"

namespace rtl {

std::string IntToStr(int64_t value) { return std::to_string(value); }

int32_t StrToIntDef(std::string_view text, int32_t Default) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  if (i >= text.size()) return Default;
  // The limit is on the magnitude, before the sign: decimal reaches 2147483648 only after a minus,
  // hexadecimal takes any 32-bit pattern.
  const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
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
    // Tested after each digit, so value is still small enough for the next multiplication and a
    // long text cannot overflow the 64 bits.
    if (value > limit) return Default;
  }
  const uint32_t bits = static_cast<uint32_t>(value);
  const int32_t result = static_cast<int32_t>(bits);
  // Unsigned negation also covers "-2147483648", whose bits 0x80000000 negate to themselves.
  return negative ? static_cast<int32_t>(0u - bits) : result;
}

}  // namespace rtl
