// fuzz_strtointdef: rtl::StrToIntDef on arbitrary text, checked against a reference built on the C
// library: leading blanks, an optional sign, decimal within 32 signed bits or '$' and hexadecimal
// within 32 bits (the bit pattern, negated after '-'); anything else gives the default.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/Numbers.h"

namespace {

bool AllDigits(std::string_view Digits, bool Hex) {
  if (Digits.empty()) return false;
  for (const char c : Digits) {
    const bool decimal = c >= '0' && c <= '9';
    const bool hex = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!decimal && !(Hex && hex)) return false;
  }
  return true;
}

std::optional<int32_t> Reference(std::string_view Text) {
  Text.remove_prefix(std::min(Text.find_first_not_of(' '), Text.size()));
  const bool negative = Text.starts_with('-');
  if (negative || Text.starts_with('+')) Text.remove_prefix(1);
  const bool hex = Text.starts_with('$');
  if (hex) Text.remove_prefix(1);
  if (!AllDigits(Text, hex)) return std::nullopt;
  const std::string digits(Text);
  errno = 0;
  if (hex) {
    const unsigned long long pattern = std::strtoull(digits.c_str(), nullptr, 16);
    if (errno == ERANGE || pattern > 0xFFFFFFFFull) return std::nullopt;
    const auto bits = static_cast<uint32_t>(pattern);
    return static_cast<int32_t>(negative ? 0u - bits : bits);
  }
  const long long value = std::strtoll(((negative ? "-" : "") + digits).c_str(), nullptr, 10);
  if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  const std::optional<int32_t> expected = Reference(text);
  // Two defaults, so that a text that means one of them still tells the cases apart.
  for (const int32_t fallback : {INT32_MIN, 7}) {
    const int32_t got = rtl::StrToIntDef(text, fallback);
    const int32_t want = expected.value_or(fallback);
    if (got != want) {
      std::fprintf(stderr, "StrToIntDef(\"%.*s\", %d) is %d, expected %d\n", static_cast<int>(text.size()),
                   text.data(), fallback, got, want);
      std::abort();
    }
  }
  if (expected && rtl::StrToIntDef(rtl::IntToStr(*expected), 0) != *expected) {
    std::fprintf(stderr, "StrToIntDef(IntToStr(%d)) does not give it back\n", *expected);
    std::abort();
  }
  return 0;
}
