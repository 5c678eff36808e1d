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
  requires(!std::same_as<T, char> && !std::same_as<T, bool>) FormatArg(T Value)
      : kind_(Kind::Integer), integer_(static_cast<int64_t>(Value)) {}
  /// A character.
  FormatArg(char C) : kind_(Kind::Char), char_(C) {}
  ///@{
  /// A text; a null pointer is the empty text.
  FormatArg(const char* Text) : kind_(Kind::Text), text_(Text ? Text : "") {}
  FormatArg(std::string_view Text) : kind_(Kind::Text), text_(Text) {}
  FormatArg(const std::string& Text) : kind_(Kind::Text), text_(Text) {}
  ///@}

  /// What the argument holds.
  Kind Holds() const { return kind_; }
  ///@{
  /// The value; only the one that Holds() names means anything.
  int64_t Integer() const { return integer_; }
  std::string_view Text() const { return text_; }
  char Character() const { return char_; }
  ///@}

 private:
  Kind kind_;
  int64_t integer_ = 0;
  std::string_view text_;
  char char_ = 0;
};

/// The formatted text (see Format.h); EConvertError when the arguments do not fit the format.
std::string VFormat(std::string_view Fmt, std::span<const FormatArg> Args);

/// VFormat with the arguments as they are.
template <typename... Args>
std::string Format(std::string_view Fmt, const Args&... Values) {
  const FormatArg packed[sizeof...(Args) + 1] = {FormatArg(Values)..., FormatArg(0)};
  return VFormat(Fmt, std::span<const FormatArg>(packed, sizeof...(Args)));
}

}  // namespace rtl
