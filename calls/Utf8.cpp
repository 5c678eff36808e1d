/*
 * Copies text from left to right, passing well-formed sequences through and turning each remaining
 * byte into one U+FFFD. The output is therefore well-formed itself, and a second pass changes
 * nothing.
 */
#include "calls/Utf8.h"

#include <cstdint>

namespace calls {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence at Text[At], or 0.
size_t SequenceLength(std::string_view Text, size_t At) {
  const auto byte = [&](size_t I) { return static_cast<uint8_t>(Text[I]); };
  const uint8_t lead = byte(At);
  if (lead < 0x80) return 1;
  size_t length = 0;
  uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // Checked before the later bytes are read, since a sequence cut off by the end of the text would
  // be read past it.
  if (At + length > Text.size()) return 0;
  if (byte(At + 1) < low || byte(At + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(At + i) < 0x80 || byte(At + i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string ValidUtf8(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  for (size_t at = 0; at < Text.size();) {
    const size_t length = SequenceLength(Text, at);
    if (length == 0) {
      out += kReplacement;
      // Just one byte is skipped, so a good character after a broken sequence survives: E2 82 41
      // gives two U+FFFD and then "A".
      ++at;
    } else {
      out += Text.substr(at, length);
      at += length;
    }
  }
  return out;
}

}  // namespace calls
