// fuzz_format: rtl::VFormat with a format and arguments taken from the input. The input is the
// format, then each argument after a NUL byte: "i<decimal>" an integer (64 bits; 0 when it does not
// parse), "c<byte>" a character, anything else a text without its first byte:
//   "%s answered %d (0x%0.4x)" NUL "tOK" NUL "i42" NUL "i42"
// Formatting gives a text or raises rtl::EConvertError; anything else is a fault.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace {

rtl::FormatArg ArgumentOf(std::string_view Piece) {
  if (Piece.starts_with('i')) {
    int64_t value = 0;
    std::from_chars(Piece.data() + 1, Piece.data() + Piece.size(), value);
    return rtl::FormatArg(value);
  }
  if (Piece.starts_with('c')) return rtl::FormatArg(Piece.size() > 1 ? Piece[1] : '\0');
  return rtl::FormatArg(Piece.empty() ? Piece : Piece.substr(1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view input(reinterpret_cast<const char*>(Data), Size);
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    const size_t nul = input.find('\0', start);
    pieces.push_back(
        input.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
    if (nul == std::string_view::npos) break;
    start = nul + 1;
  }
  std::vector<rtl::FormatArg> args;
  for (size_t i = 1; i < pieces.size(); ++i) args.push_back(ArgumentOf(pieces[i]));
  try {
    rtl::VFormat(pieces[0], args);
  } catch (const rtl::EConvertError&) {
  }
  return 0;
}
