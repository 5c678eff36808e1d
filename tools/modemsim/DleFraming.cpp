/*
 * Adds and removes DLE framing; the decoder carries a single flag between bytes, so a pair may be
 * split across reads.
 */
#include "tools/modemsim/DleFraming.h"

namespace modemsim {

std::string StuffDle(std::string_view data) {
  std::string framed;
  framed.reserve(data.size() + data.size() / 16);
  for (const char byte : data) {
    framed += byte;
    if (byte == kDle) framed += kDle;
  }
  return framed;
}

DleDecoder::Item DleDecoder::Feed(char byte) {
  using Kind = Item::Kind;
  if (!dlePending_) {
    if (byte == kDle) {
      dlePending_ = true;
      return {};
    }
    return {.kind = Kind::Data, .count = 1, .value = byte};
  }
  // Cleared first, so the hex bytes 10 10 10 03 decode as one data DLE, then code 03.
  dlePending_ = false;
  if (byte == kDle) return {.kind = Kind::Data, .count = 1, .value = kDle};
  if (byte == kSub) return {.kind = Kind::Data, .count = 2, .value = kDle};
  return {.kind = Kind::Code, .value = byte};
}

}  // namespace modemsim
