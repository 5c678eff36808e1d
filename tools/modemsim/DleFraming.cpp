/*
 * Adds and removes DLE framing; the decoder carries one flag between calls, so a pair split across
 * two reads still decodes.
 */
#include "tools/modemsim/DleFraming.h"

namespace modemsim {

std::string StuffDle(std::string_view data) {
  std::string framed;
  framed.reserve(data.size() + data.size() / 16);
  for (const char byte : data) {
    framed += byte;
    if (byte == DLE) framed += DLE;
  }
  return framed;
}

DleDecoder::Item DleDecoder::Feed(char byte) {
  using Kind = Item::Kind;
  if (!dlePending_) {
    if (byte == DLE) {
      dlePending_ = true;
      return {};
    }
    return {.kind = Kind::Data, .count = 1, .value = byte};
  }
  // Cleared before the cases, so any byte after a DLE closes the pair.
  dlePending_ = false;
  if (byte == DLE) return {.kind = Kind::Data, .count = 1, .value = DLE};
  if (byte == SUB) return {.kind = Kind::Data, .count = 2, .value = DLE};
  return {.kind = Kind::Code, .value = byte};
}

}  // namespace modemsim
