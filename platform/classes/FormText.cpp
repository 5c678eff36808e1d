/*
 * Spells strings, bytes and integers as literals of the text format. Strings and binary data come
 * back as separate pieces or lines, so the caller decides on layout and on the joining signs.
 */
#include "platform/classes/FormText.h"

namespace classes {
namespace {

constexpr size_t kStringPiece = 64;
constexpr size_t kHexLineBytes = 32;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Quotes open and close only where printable and other bytes meet: a, line feed, b becomes
// 'a'#10'b'.
std::string Quote(std::string_view Piece) {
  std::string out;
  bool quoted = false;
  for (const char c : Piece) {
    const auto code = static_cast<unsigned char>(c);
    const bool printable = code >= 32 && code <= 126;
    if (printable != quoted) {  // opens or closes the quotes
      out += '\'';
      quoted = printable;
    }
    if (!printable)
      out += "#" + std::to_string(code);
    else
      out += c == '\'' ? std::string("''") : std::string(1, c);
  }
  if (quoted) out += '\'';
  return out;
}

}  // namespace

std::vector<std::string> StringLiterals(std::string_view Value) {
  if (Value.empty()) return {"''"};
  std::vector<std::string> pieces;
  size_t start = 0;
  // A line feed stays at the end of the piece it closes. 65 letters without one give pieces of 64
  // and 1; the limit counts source bytes, not the longer quoted text.
  for (size_t i = 0; i < Value.size(); ++i)
    if (Value[i] == '\n' || i + 1 - start == kStringPiece || i + 1 == Value.size()) {
      pieces.push_back(Quote(Value.substr(start, i + 1 - start)));
      start = i + 1;
    }
  return pieces;
}

std::vector<std::string> HexLines(std::span<const uint8_t> Bytes) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < Bytes.size(); ++i) {
    if (i % kHexLineBytes == 0) lines.emplace_back();
    lines.back() += kHexDigits[Bytes[i] >> 4];
    lines.back() += kHexDigits[Bytes[i] & 0xF];
  }
  return lines;
}

std::optional<std::string> IntegerLiteral(int64_t Value) {
  if (Value >= INT32_MIN && Value <= INT32_MAX) return std::to_string(Value);
  if (Value < 0 || Value > UINT32_MAX) return std::nullopt;
  std::string hex = "$";
  // Writes all eight digits, highest first: 2147483648 becomes $80000000.
  for (int shift = 28; shift >= 0; shift -= 4) hex += kHexDigits[(Value >> shift) & 0xF];
  return hex;
}

}  // namespace classes
