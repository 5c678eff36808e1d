#pragma once
// Comparison of names without regard to the case of ASCII letters, as names compare on the platform.
#include <string>
#include <string_view>

namespace rtl {

// Inline: answer lines are looked up by it a character at a time.
constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }
bool SameText(std::string_view a, std::string_view b);
// a starts with prefix, ignoring ASCII case.
bool StartsText(std::string_view prefix, std::string_view a);
std::string LowerCase(std::string_view s);

// For ordered containers keyed by names that compare without case.
struct LessText {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

}  // namespace rtl
