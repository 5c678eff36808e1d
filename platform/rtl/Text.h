#pragma once
// Comparison of names without regard to the case of ASCII letters, as names compare on the platform.
#include <string>
#include <string_view>

namespace rtl {

// Inline: answer lines are looked up by it a character at a time.
constexpr char AsciiLower(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C + ('a' - 'A')) : C; }
bool SameText(std::string_view A, std::string_view B);
// A starts with Prefix, ignoring ASCII case.
bool StartsText(std::string_view Prefix, std::string_view A);
std::string LowerCase(std::string_view S);

// For ordered containers keyed by names that compare without case.
struct LessText {
  using is_transparent = void;
  bool operator()(std::string_view A, std::string_view B) const;
};

}  // namespace rtl
