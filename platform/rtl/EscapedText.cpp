/*
 * Copies printable ASCII and escapes the rest in one pass, deciding on each byte alone, so the
 * result never depends on its neighbours.
 */
#include "platform/rtl/EscapedText.h"

namespace rtl {

std::string EscapedText(std::string_view Bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(Bytes.size());
  for (const char byte : Bytes) {
    // Unsigned, so that bytes from 0x80 up give valid indexes into kHex: 0xE9 becomes \xE9.
    const auto code = static_cast<unsigned char>(byte);
    if (byte == '\\') {
      text += "\\\\";
    } else if (byte == '\r') {
      text += "\\r";
    } else if (byte == '\n') {
      text += "\\n";
    } else if (code >= 0x20 && code <= 0x7E) {
      text += byte;
    } else {
      text += "\\x";
      text += kHex[code >> 4];
      text += kHex[code & 0xF];
    }
  }
  return text;
}

}  // namespace rtl
