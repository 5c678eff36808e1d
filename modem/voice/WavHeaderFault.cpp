/*
 * Reads chunk headers one after another and stops at the first one that breaks the layout,
 * skipping over the chunk bodies. A fmt chunk followed by a data chunk ends the walk with an empty
 * reason and the offset of the last fmt chunk seen; other endings give a reason and where it
 * applies.
 */
#include "modem/voice/WavHeaderFault.h"

#include <algorithm>
#include <cstring>

namespace modem::voice {
namespace {

constexpr int64_t kRiffHeaderBytes = 12;
constexpr int64_t kChunkHeaderBytes = 8;
// A header of more chunks than this before the data is not worth walking further.
constexpr int kMostChunks = 1000;

uint32_t Little32(const uint8_t* B) {
  return static_cast<uint32_t>(B[0]) | static_cast<uint32_t>(B[1]) << 8 | static_cast<uint32_t>(B[2]) << 16 |
         static_cast<uint32_t>(B[3]) << 24;
}

}  // namespace

TWavFault FindWavHeaderFault(TInputFile& File) {
  const int64_t size = File.Size();
  if (size == 0) return {0, "empty: no WAV header"};
  uint8_t riff[kRiffHeaderBytes];
  const auto got = static_cast<int64_t>(File.ReadAt(0, riff, sizeof riff));
  // Only the bytes that were read are compared: a 3-byte file holding "RIF" passes here and is
  // reported below as truncated at offset 3.
  if (std::memcmp(riff, "RIFF", std::min<int64_t>(got, 4)) != 0) return {0, "not a WAV file (no RIFF)"};
  if (got < kRiffHeaderBytes) return {got, "truncated inside the WAV header"};
  if (std::memcmp(riff + 8, "WAVE", 4) != 0) return {8, "not a WAV file (no WAVE)"};
  int64_t at = kRiffHeaderBytes;
  int64_t format = -1;
  for (int chunks = 0; chunks < kMostChunks; ++chunks) {
    if (at >= size) break;
    uint8_t chunk[kChunkHeaderBytes];
    if (static_cast<int64_t>(File.ReadAt(at, chunk, sizeof chunk)) < kChunkHeaderBytes)
      return {size, "truncated inside the WAV header (a chunk header)"};
    const int64_t length = Little32(chunk + 4);
    const bool isFormat = std::memcmp(chunk, "fmt ", 4) == 0;
    if (isFormat) {
      if (at + kChunkHeaderBytes + length > size)
        return {size, "truncated inside the WAV header (fmt chunk)"};
      format = at;
    }
    if (std::memcmp(chunk, "data", 4) == 0) {
      if (format < 0) return {at, "no fmt chunk before the data"};
      return {format, ""};
    }
    // Chunks start at even distances, so an odd body has a pad byte that its length leaves out:
    // length 5 moves on by 8 + 5 + 1 = 14.
    at += kChunkHeaderBytes + length + (length & 1);
  }
  // A last chunk may claim more bytes than the file has, which puts the position past the end.
  if (format < 0) return {std::min(at, size), "truncated inside the WAV header (no fmt chunk)"};
  return {std::min(at, size), "truncated inside the WAV header (no data chunk)"};
}

}  // namespace modem::voice
