#pragma once
// The tokens of the text form-definition format:
//   identifiers   Store, TStore, Font.Name (dotted, for nested properties), True, alClient
//   integers      42, -7, $1F, -$10 (32-bit; hexadecimal gives the 32-bit pattern, $FFFFFFFF is -1)
//   strings       'It''s', #13#10, 'one'#13#10'two' (adjacent pieces form one token)
//   binary        {0A1B 2C3D ...} (hex digit pairs; blanks and line breaks may come between digits)
//   symbols       = : [ ] , + and any other single character
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace classes {

// A malformed form definition; the message starts with "Line N: ".
class EParserError : public rtl::Exception {
  using rtl::Exception::Exception;
};

enum class TTokenKind { EndOfFile, Identifier, Integer, String, Binary, Symbol };

struct TToken {
  TTokenKind Kind = TTokenKind::EndOfFile;
  std::string Text{};  // identifier, string bytes, symbol or the integer as written
  int32_t Integer = 0;
  std::vector<uint8_t> Bytes{};
  int Line = 1;  // where the token starts

  bool IsSymbol(char C) const { return Kind == TTokenKind::Symbol && Text.size() == 1 && Text[0] == C; }
  bool IsKeyword(std::string_view Word) const;
  // How an error message names the token: 'Image2', '=', string 'abc', end of file.
  std::string Describe() const;
};

// Reads the tokens of Text one at a time; Token() is the current one.
class TFormLexer {
 public:
  explicit TFormLexer(std::string_view Text);

  const TToken& Token() const { return token_; }
  void Next();

  [[noreturn]] void Error(int Line, const std::string& What) const;
  // "Line N: <What> expected but <current token> found".
  [[noreturn]] void Expected(std::string_view What) const;

 private:
  void SkipBlanks();
  void ReadIdentifier();
  void ReadNumber();
  void ReadString();
  void ReadBinary();
  int ReadCharCode();

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  TToken token_;
};

}  // namespace classes
