#include "platform/classes/FormLexer.h"

#include "platform/rtl/Text.h"

namespace classes {
namespace {

bool IsIdentStart(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '_'; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsIdentChar(char C) { return IsIdentStart(C) || IsDigit(C); }

int HexDigit(char C) {
  if (IsDigit(C)) return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

std::string DescribeChar(char C) {
  const auto code = static_cast<unsigned char>(C);
  if (code >= 32 && code <= 126) return std::string("'") + C + "'";
  return "#" + std::to_string(code);
}

// Digits of Base in Digits, or -1 when one is not a digit; stops counting once past Limit.
int64_t DigitsValue(std::string_view Digits, int Base, uint64_t Limit) {
  uint64_t value = 0;
  for (const char c : Digits) {
    const int d = Base == 16 ? HexDigit(c) : (IsDigit(c) ? c - '0' : -1);
    if (d < 0) return -1;
    // Past Limit the value is frozen but the remaining digits are still checked. With Limit 255,
    // 2561 goes 2, 25, 256 and stays at 256, which the caller sees as too large; long input cannot
    // overflow.
    if (value <= Limit) value = value * static_cast<uint64_t>(Base) + static_cast<uint64_t>(d);
  }
  return static_cast<int64_t>(value);
}

}  // namespace

bool TToken::IsKeyword(std::string_view Word) const {
  // The kind is checked too, so a quoted 'end' is not taken for the keyword.
  return Kind == TTokenKind::Identifier && rtl::SameText(Text, Word);
}

std::string TToken::Describe() const {
  switch (Kind) {
    case TTokenKind::EndOfFile:
      return "end of file";
    case TTokenKind::Binary:
      return "binary value";
    case TTokenKind::String: {
      constexpr size_t kShown = 20;
      return "string '" + (Text.size() > kShown ? Text.substr(0, kShown) + "..." : Text) + "'";
    }
    case TTokenKind::Symbol:
      return DescribeChar(Text[0]);
    case TTokenKind::Identifier:
    case TTokenKind::Integer:
      break;
  }
  return "'" + Text + "'";
}

TFormLexer::TFormLexer(std::string_view Text) : text_(Text) {
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a byte-order mark left by an editor
  Next();
}

void TFormLexer::Error(int Line, const std::string& What) const {
  throw EParserError("Line " + std::to_string(Line) + ": " + What);
}

void TFormLexer::Expected(std::string_view What) const {
  // Uses the line where the token begins, as the lexer may already stand further down after a
  // binary value.
  Error(token_.Line, std::string(What) + " expected but " + token_.Describe() + " found");
}

void TFormLexer::Next() {
  SkipBlanks();
  token_ = TToken{.Line = line_};
  // At the end of the text the freshly reset token is left as it is, and further calls do the
  // same.
  if (pos_ >= text_.size()) return;
  const char c = text_[pos_];
  // A minus sign belongs to a number only when a digit or $ follows directly: -5 is one token,
  // while - 5 is a symbol and a number.
  const char after = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
  if (IsIdentStart(c))
    ReadIdentifier();
  else if (IsDigit(c) || c == '$' || (c == '-' && (IsDigit(after) || after == '$')))
    ReadNumber();
  else if (c == '\'' || c == '#')
    ReadString();
  else if (c == '{')
    ReadBinary();
  else {
    token_.Kind = TTokenKind::Symbol;
    token_.Text = std::string(1, c);
    ++pos_;
  }
}

void TFormLexer::SkipBlanks() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c == '\n')
      ++line_;
    else if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v')
      return;
    ++pos_;
  }
}

void TFormLexer::ReadIdentifier() {
  const size_t start = pos_;
  for (;;) {
    while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
    // A dot joins only when a name follows, so Font.Name is one token but in Font. the dot is left
    // for the next one.
    if (pos_ + 1 < text_.size() && text_[pos_] == '.' && IsIdentStart(text_[pos_ + 1]))
      ++pos_;
    else
      break;
  }
  token_.Kind = TTokenKind::Identifier;
  token_.Text = std::string(text_.substr(start, pos_ - start));
}

void TFormLexer::ReadNumber() {
  const size_t start = pos_;
  const bool negative = text_[pos_] == '-';
  if (negative) ++pos_;
  // Reading here is in range even after a minus sign, because Next has seen the character behind
  // it.
  const bool hex = text_[pos_] == '$';
  if (hex) ++pos_;
  const size_t digitsStart = pos_;
  // The whole run of word characters, so that 1.5 or 12px are reported as one bad number.
  while (pos_ < text_.size() && (IsIdentChar(text_[pos_]) || text_[pos_] == '.')) ++pos_;
  const std::string written(text_.substr(start, pos_ - start));
  const std::string_view digits = text_.substr(digitsStart, pos_ - digitsStart);
  // Hexadecimal is the 32-bit pattern; a minus sign takes at most the magnitude of the lowest value.
  const uint64_t limit = negative ? 0x80000000ull : (hex ? 0xFFFFFFFFull : 0x7FFFFFFFull);
  // A lone $ has no digits and 1.5 contains a non-digit; both give -1 and are reported as invalid.
  const int64_t value = digits.empty() ? -1 : DigitsValue(digits, hex ? 16 : 10, limit);
  if (value < 0) Error(line_, "Invalid number '" + written + "'");
  if (static_cast<uint64_t>(value) > limit)
    Error(line_, "Integer " + written + " is outside the 32-bit range");
  token_.Kind = TTokenKind::Integer;
  token_.Text = written;
  // $FFFFFFFF becomes -1 through the unsigned cast. For a negative number the sign is applied in
  // 64 bits, so -2147483648 works although 2147483648 alone is out of range.
  token_.Integer =
      negative ? static_cast<int32_t>(-value) : static_cast<int32_t>(static_cast<uint32_t>(value));
}

void TFormLexer::ReadString() {
  token_.Kind = TTokenKind::String;
  // Quoted pieces and character codes that touch form one string: 'It''s'#33 gives It's!. A blank
  // between two pieces ends the token.
  for (;;) {
    if (pos_ < text_.size() && text_[pos_] == '\'') {
      ++pos_;
      for (;;) {
        // A string cannot run over a line end, so a forgotten quote is reported on its own line.
        if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r')
          Error(line_, "Unterminated string");
        const char c = text_[pos_++];
        if (c != '\'')
          token_.Text += c;
        else if (pos_ < text_.size() && text_[pos_] == '\'') {
          token_.Text += '\'';
          ++pos_;
        } else
          break;
      }
    } else if (pos_ < text_.size() && text_[pos_] == '#') {
      ++pos_;
      token_.Text += static_cast<char>(ReadCharCode());
    } else {
      return;
    }
  }
}

int TFormLexer::ReadCharCode() {
  const bool hex = pos_ < text_.size() && text_[pos_] == '$';
  if (hex) ++pos_;
  const size_t start = pos_;
  while (pos_ < text_.size() && (hex ? HexDigit(text_[pos_]) >= 0 : IsDigit(text_[pos_]))) ++pos_;
  // All digits in reach are taken, so #1310 is one code above 255 and not #13 followed by 10.
  const std::string_view digits = text_.substr(start, pos_ - start);
  if (digits.empty()) Error(line_, "Character code expected after '#'");
  const int64_t code = DigitsValue(digits, hex ? 16 : 10, 255);
  if (code > 255)
    Error(line_, "Character code #" + std::string(hex ? "$" : "") + std::string(digits) + " is above 255");
  return static_cast<int>(code);
}

void TFormLexer::ReadBinary() {
  const int startLine = line_;
  ++pos_;
  int pending = -1;  // the first digit of a pair
  for (;;) {
    if (pos_ >= text_.size()) Error(line_, "'}' expected but end of file found");
    const char c = text_[pos_++];
    if (c == '}') break;
    // Lines are counted here as well, since SkipBlanks does not see the inside of the block.
    if (c == '\n') ++line_;
    if (c == '\n' || c == ' ' || c == '\t' || c == '\r') continue;
    const int d = HexDigit(c);
    if (d < 0) Error(line_, "Invalid character " + DescribeChar(c) + " in binary value");
    if (pending < 0) {
      pending = d;
    } else {
      // The first digit is the high half, and blanks may split a pair: both {41} and {4 1} give
      // the byte 65.
      token_.Bytes.push_back(static_cast<uint8_t>(pending * 16 + d));
      pending = -1;
    }
  }
  // Reported at the opening brace, as the missing digit could be anywhere in the block.
  if (pending >= 0) Error(startLine, "Binary value has an odd number of hex digits");
  token_.Kind = TTokenKind::Binary;
}

}  // namespace classes
