// fuzz_voice_file: arbitrary bytes as voice data and as voice files. The first byte picks the case: its
// low four bits a format of the voice-format table, bits 4-5 what the rest is (the format's bytes in
// memory, in pieces of the sizes the next byte gives; an RMD file; a WAV file; a headerless file of the
// format), bit 6 converts the file instead of only reading it, bit 7 opens it for playing in the format
// and reads its blocks. Decoding in pieces must give what one decode gives; a file either reads or fails
// with EVoiceFileError, and a failed conversion leaves no output. Anything else (a crash, a leak, another
// exception, a half-written output) is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "modem/voice/VoiceCodec.h"
#include "modem/voice/VoiceError.h"
#include "modem/voice/VoiceFiles.h"
#include "tests/support/TempDir.h"

namespace {

using namespace modem::voice;

void Check(bool Condition) {
  if (!Condition) std::abort();
}

const testsupport::TTempDir& Folder() {
  static const testsupport::TTempDir folder("velmora-fuzz-voice");
  return folder;
}

// Both throw EVoiceDataError for data that are not of the format; the pieces must agree with the whole.
void DecodeInPieces(const TVoiceFormatInfo& Format, std::span<const uint8_t> Data, size_t Piece) {
  std::vector<int16_t> whole;
  bool wholeFailed = false;
  try {
    whole = DecodeAll(Format.Format, Data);
  } catch (const EVoiceDataError&) {
    wholeFailed = true;
  }
  std::vector<int16_t> pieced;
  const auto decoder = CreateDecoder(Format.Format);
  try {
    for (size_t at = 0; at < Data.size(); at += Piece)
      decoder->Decode(Data.subspan(at, std::min(Piece, Data.size() - at)), pieced);
  } catch (const EVoiceDataError&) {
    Check(wholeFailed);
    return;
  }
  if (!wholeFailed) Check(pieced == whole);
}

enum class TUse : uint8_t { Read, Convert, Play };

void Use(const std::string& Input, const TVoiceFormatInfo& Format, TUse How) {
  const TConvertOptions options{&Format, 0};
  const std::string output = (Folder() / "out.wav").string();
  std::filesystem::remove(output);
  try {
    if (How == TUse::Convert) {
      ConvertSoundFile(Input, output, options);
    } else if (How == TUse::Play) {
      const std::unique_ptr<TPlayData> play = OpenForPlaying(Input, Format);
      std::vector<uint8_t> block;
      while (play->Next(block)) {
      }
    } else {
      ReadSoundFile(Input, options);
    }
  } catch (const EVoiceFileError&) {
    Check(!std::filesystem::exists(output));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 2) return 0;
  const std::span<const TVoiceFormatInfo> formats = VoiceFormats();
  const TVoiceFormatInfo& format = formats[(Data[0] & 0x0F) % formats.size()];
  const int what = (Data[0] >> 4) & 3;
  const TUse how = (Data[0] & 0x80) != 0 ? TUse::Play : (Data[0] & 0x40) != 0 ? TUse::Convert : TUse::Read;
  const std::span<const uint8_t> rest(Data + 2, Size - 2);
  if (what == 0) {
    DecodeInPieces(format, rest, 1 + Data[1] % 64);
    return 0;
  }
  const char* names[] = {"", "in.rmd", "in.wav", "in.raw"};
  const std::string input = (Folder() / names[what]).string();
  std::ofstream(input, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(rest.data()), static_cast<std::streamsize>(rest.size()));
  Use(input, format, how);
  return 0;
}
