#pragma once
// printf-style formatting with arguments checked at run time. A thin template front end packs the
// arguments into FormatArg and calls the one engine, VFormat.
//   Format("%s answered %d (0x%0.4x)", name, code, code)
// Supported: %s (text or one character), %d and %u (integers), %x (upper-case hex), %%, with an
// optional '-', width and precision. A missing argument or one of the wrong kind raises EConvertError.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rtl {

class FormatArg {
 public:
  enum class Kind { Integer, Text, Char };

  template <std::integral T>
  requires(!std::same_as<T, char> && !std::same_as<T, bool>) FormatArg(T value)
      : kind_(Kind::Integer), integer_(static_cast<int64_t>(value)) {}
  FormatArg(char c) : kind_(Kind::Char), char_(c) {}
  FormatArg(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
  FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
  FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}

  Kind kind() const { return kind_; }
  int64_t integer() const { return integer_; }
  std::string_view text() const { return text_; }
  char character() const { return char_; }

 private:
  Kind kind_;
  int64_t integer_ = 0;
  std::string_view text_;
  char char_ = 0;
};

std::string VFormat(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  const FormatArg packed[sizeof...(Args) + 1] = {FormatArg(args)..., FormatArg(0)};
  return VFormat(format, std::span<const FormatArg>(packed, sizeof...(Args)));
}

}  // namespace rtl
