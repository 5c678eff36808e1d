/*
 * Walks a format string once, copying plain characters and replacing each conversion with the next
 * argument, taken strictly in order. A conversion is parsed as flag, width, precision and letter,
 * then checked against the kind of its argument. The value becomes digits or text, takes its
 * precision, and is padded last. A mismatch leaves through Fail as an EConvertError, so no partial
 * text is returned; arguments left over at the end are ignored.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/Exceptions.h"

namespace rtl {
namespace {

std::string_view KindName(FormatArg::Kind kind) {
  switch (kind) {
    case FormatArg::Kind::Integer:
      return "an integer";
    case FormatArg::Kind::Text:
      return "a text";
    case FormatArg::Kind::Char:
      return "a character";
  }
  return "a value";
}

[[noreturn]] void Fail(std::string_view format, const std::string& why) {
  throw EConvertError("Format '" + std::string(format) + "': " + why);
}

// Width is a minimum: a longer body is written whole. The padding is blanks even when the width
// starts with a zero, so %04d of 7 gives three blanks and a 7; zeros come only from the precision.
void AppendPadded(std::string& out, std::string_view body, int width, bool leftAlign) {
  const int pad = width > static_cast<int>(body.size()) ? width - static_cast<int>(body.size()) : 0;
  if (!leftAlign) out.append(static_cast<size_t>(pad), ' ');
  out.append(body);
  if (leftAlign) out.append(static_cast<size_t>(pad), ' ');
}

// Collects the digits from the lowest up and reverses them at the end; the do-while gives zero its
// one digit. The longest case here, a 64-bit value in base 10, takes 20 of the 24 characters.
std::string Digits(uint64_t value, unsigned base) {
  char buf[24];
  int n = 0;
  do {
    const unsigned d = static_cast<unsigned>(value % base);
    buf[n++] = static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10);
    value /= base;
  } while (value != 0);
  return std::string(std::string_view(buf, static_cast<size_t>(n)).rbegin(),
                     std::string_view(buf, static_cast<size_t>(n)).rend());
}

// Applies a precision to a digit string: at least that many digits, zero-filled.
std::string WithPrecision(std::string digits, int precision) {
  if (precision > static_cast<int>(digits.size()))
    digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
  return digits;
}

}  // namespace

std::string VFormat(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  size_t next = 0;
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i++];
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    if (i >= format.size()) Fail(format, "the format ends after '%'");
    if (format[i] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    bool leftAlign = false;
    if (format[i] == '-') {
      leftAlign = true;
      ++i;
    }
    int width = 0;
    // The bound keeps the int from overflowing; a digit after it is taken for the conversion
    // letter and refused.
    while (i < format.size() && format[i] >= '0' && format[i] <= '9' && width < 10000)
      width = width * 10 + (format[i++] - '0');
    int precision = -1;
    if (i < format.size() && format[i] == '.') {
      ++i;
      precision = 0;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9' && precision < 10000)
        precision = precision * 10 + (format[i++] - '0');
    }
    if (i >= format.size()) Fail(format, "the format ends inside a conversion");
    const char type = format[i++];
    // Setting this bit folds ASCII capitals, so %D works like %d and %X like %x.
    const char lower = static_cast<char>(type | 0x20);
    if (lower != 'd' && lower != 'u' && lower != 'x' && lower != 's')
      Fail(format, std::string("unknown conversion '%") + type + "'");
    if (next >= args.size()) Fail(format, "argument " + std::to_string(next) + " is missing");
    const FormatArg& arg = args[next];
    const auto wrongKind = [&](std::string_view needs) {
      Fail(format, "argument " + std::to_string(next) + " is " + std::string(KindName(arg.kind())) + ", '%" +
                       type + "' needs " + std::string(needs));
    };
    if (lower == 's') {
      std::string_view text;
      // Declared outside the branch because text points at it until the padding is done.
      char one;
      if (arg.kind() == FormatArg::Kind::Text) {
        text = arg.text();
      } else if (arg.kind() == FormatArg::Kind::Char) {
        one = arg.character();
        text = std::string_view(&one, 1);
      } else {
        wrongKind("a text");
      }
      // For text the precision is a maximum length: %.3s of "answer" gives "ans".
      if (precision >= 0 && static_cast<size_t>(precision) < text.size())
        text = text.substr(0, static_cast<size_t>(precision));
      AppendPadded(out, text, width, leftAlign);
    } else {
      if (arg.kind() != FormatArg::Kind::Integer) wrongKind("an integer");
      const int64_t v = arg.integer();
      std::string body;
      if (lower == 'd') {
        // Negating in unsigned arithmetic stays defined for the lowest int64_t, whose magnitude of
        // 2^63 does not fit the signed type. The sign goes in after the precision, so %.4d of -7
        // gives -0007.
        const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        body = WithPrecision(Digits(magnitude, 10), precision);
        if (v < 0) body.insert(0, 1, '-');
      } else if (lower == 'u') {
        // Only the low 32 bits are shown, so -1 prints as 4294967295.
        body = WithPrecision(Digits(static_cast<uint32_t>(v), 10), precision);
      } else {
        // Hex shows the 32-bit pattern, so -1 prints as FFFFFFFF.
        const uint64_t bits =
            (v >= INT32_MIN && v <= UINT32_MAX) ? static_cast<uint32_t>(v) : static_cast<uint64_t>(v);
        // A value that fits neither signed nor unsigned 32 bits keeps its 64-bit pattern. With
        // %0.4x, 255 gives 00FF.
        body = WithPrecision(Digits(bits, 16), precision);
      }
      AppendPadded(out, body, width, leftAlign);
    }
    ++next;
  }
  return out;
}

}  // namespace rtl
