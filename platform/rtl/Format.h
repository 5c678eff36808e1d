#pragma once
/// \file
/// printf-style formatting with arguments checked at run time. A thin template front end packs the
/// arguments into FormatArg and calls the one engine, VFormat.
///   Format("%s answered %d (0x%0.4x)", name, code, code)
/// Supported: %s (text or one character), %d and %u (integers), %x (upper-case hex), %%, with an
/// optional '-', width and precision. A missing argument or one of the wrong kind raises EConvertError.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rtl {

/// One argument of a format: an integer, a text (not copied: it must outlive the call) or a
/// character.
class FormatArg {
 public:
  /// What the argument holds.
  enum class Kind { Integer, Text, Char };

  /// An integer of any width (not a character, not a truth value).
  template <std::integral T>
  requires(!std::same_as<T, char> && !std::same_as<T, bool>) FormatArg(T value)
      : kind_(Kind::Integer), integer_(static_cast<int64_t>(value)) {}
  /// A character.
  FormatArg(char c) : kind_(Kind::Char), char_(c) {}
  ///@{
  /// A text; a null pointer is the empty text.
  FormatArg(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
  FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
  FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
  ///@}

  /// What the argument holds.
  Kind kind() const { return kind_; }
  ///@{
  /// The value; only the one of kind() means anything.
  int64_t integer() const { return integer_; }
  std::string_view text() const { return text_; }
  char character() const { return char_; }
  ///@}

 private:
  Kind kind_;
  int64_t integer_ = 0;
  std::string_view text_;
  char char_ = 0;
};

/// The formatted text (see Format.h); EConvertError when the arguments do not fit the format.
std::string VFormat(std::string_view format, std::span<const FormatArg> args);

/// VFormat with the arguments as they are.
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  const FormatArg packed[sizeof...(Args) + 1] = {FormatArg(args)..., FormatArg(0)};
  return VFormat(format, std::span<const FormatArg>(packed, sizeof...(Args)));
}

}  // namespace rtl
