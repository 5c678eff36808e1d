#include "platform/rtl/Format.h"

#include "platform/rtl/Exceptions.h"

namespace rtl {
namespace {

std::string_view KindName(FormatArg::Kind Which) {
  switch (Which) {
    case FormatArg::Kind::Integer:
      return "an integer";
    case FormatArg::Kind::Text:
      return "a text";
    case FormatArg::Kind::Char:
      return "a character";
  }
  return "a value";
}

[[noreturn]] void Fail(std::string_view Fmt, const std::string& Why) {
  throw EConvertError("Format '" + std::string(Fmt) + "': " + Why);
}

void AppendPadded(std::string& Out, std::string_view Body, int Width, bool LeftAlign) {
  const int pad = Width > static_cast<int>(Body.size()) ? Width - static_cast<int>(Body.size()) : 0;
  if (!LeftAlign) Out.append(static_cast<size_t>(pad), ' ');
  Out.append(Body);
  if (LeftAlign) Out.append(static_cast<size_t>(pad), ' ');
}

std::string Digits(uint64_t Value, unsigned Base) {
  char buf[24];
  int n = 0;
  do {
    const unsigned d = static_cast<unsigned>(Value % Base);
    buf[n++] = static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10);
    Value /= Base;
  } while (Value != 0);
  return std::string(std::string_view(buf, static_cast<size_t>(n)).rbegin(),
                     std::string_view(buf, static_cast<size_t>(n)).rend());
}

// Applies a precision to a digit string: at least that many digits, zero-filled.
std::string WithPrecision(std::string Digits, int Precision) {
  if (Precision > static_cast<int>(Digits.size()))
    Digits.insert(0, static_cast<size_t>(Precision) - Digits.size(), '0');
  return Digits;
}

}  // namespace

std::string VFormat(std::string_view Fmt, std::span<const FormatArg> Args) {
  std::string out;
  out.reserve(Fmt.size() + 16);
  size_t next = 0;
  size_t i = 0;
  while (i < Fmt.size()) {
    const char c = Fmt[i++];
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    if (i >= Fmt.size()) Fail(Fmt, "the format ends after '%'");
    if (Fmt[i] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    bool leftAlign = false;
    if (Fmt[i] == '-') {
      leftAlign = true;
      ++i;
    }
    int width = 0;
    while (i < Fmt.size() && Fmt[i] >= '0' && Fmt[i] <= '9' && width < 10000)
      width = width * 10 + (Fmt[i++] - '0');
    int precision = -1;
    if (i < Fmt.size() && Fmt[i] == '.') {
      ++i;
      precision = 0;
      while (i < Fmt.size() && Fmt[i] >= '0' && Fmt[i] <= '9' && precision < 10000)
        precision = precision * 10 + (Fmt[i++] - '0');
    }
    if (i >= Fmt.size()) Fail(Fmt, "the format ends inside a conversion");
    const char type = Fmt[i++];
    const char lower = static_cast<char>(type | 0x20);
    if (lower != 'd' && lower != 'u' && lower != 'x' && lower != 's')
      Fail(Fmt, std::string("unknown conversion '%") + type + "'");
    if (next >= Args.size()) Fail(Fmt, "argument " + std::to_string(next) + " is missing");
    const FormatArg& arg = Args[next];
    const auto wrongKind = [&](std::string_view Needs) {
      Fail(Fmt, "argument " + std::to_string(next) + " is " + std::string(KindName(arg.Holds())) + ", '%" +
                    type + "' needs " + std::string(Needs));
    };
    if (lower == 's') {
      std::string_view text;
      char one;
      if (arg.Holds() == FormatArg::Kind::Text) {
        text = arg.Text();
      } else if (arg.Holds() == FormatArg::Kind::Char) {
        one = arg.Character();
        text = std::string_view(&one, 1);
      } else {
        wrongKind("a text");
      }
      if (precision >= 0 && static_cast<size_t>(precision) < text.size())
        text = text.substr(0, static_cast<size_t>(precision));
      AppendPadded(out, text, width, leftAlign);
    } else {
      if (arg.Holds() != FormatArg::Kind::Integer) wrongKind("an integer");
      const int64_t v = arg.Integer();
      std::string body;
      if (lower == 'd') {
        const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        body = WithPrecision(Digits(magnitude, 10), precision);
        if (v < 0) body.insert(0, 1, '-');
      } else if (lower == 'u') {
        body = WithPrecision(Digits(static_cast<uint32_t>(v), 10), precision);
      } else {
        // Hex shows the 32-bit pattern, so -1 prints as FFFFFFFF.
        const uint64_t bits =
            (v >= INT32_MIN && v <= UINT32_MAX) ? static_cast<uint32_t>(v) : static_cast<uint64_t>(v);
        body = WithPrecision(Digits(bits, 16), precision);
      }
      AppendPadded(out, body, width, leftAlign);
    }
    ++next;
  }
  return out;
}

}  // namespace rtl
