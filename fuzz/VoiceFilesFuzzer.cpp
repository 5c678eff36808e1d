// fuzz_voice_files: the voice-file readers on arbitrary files. The first byte picks the reader (WAV,
// RMD, or headerless in one of the formats), the rest is the file. What a reader gives is decoded as a
// player would; the file and the data may only be refused with EVoiceFileError or EVoiceDataError.
// A WAV that reads must give mono samples at a positive rate; decoding gives at most a few samples per
// byte (the densest format, 2-bit ADPCM, gives four).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "modem/voice/VoiceError.h"
#include "modem/voice/VoiceFiles.h"
#include "modem/voice/VoiceFormat.h"

namespace {

[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "fuzz_voice_files: %s\n", What.c_str());
  std::abort();
}

// One file of this process, rewritten for every input and removed at the end.
const std::string& InputFile() {
  static const std::string name = [] {
    std::string pattern = "/tmp/velmora-fuzz-voice-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) Fail("no temporary file");
    ::close(fd);
    std::atexit([] { ::unlink(InputFile().c_str()); });
    return pattern;
  }();
  return name;
}

void Write(const uint8_t* Data, size_t Size) {
  std::FILE* file = std::fopen(InputFile().c_str(), "wb");
  if (!file || std::fwrite(Data, 1, Size, file) != Size || std::fclose(file) != 0)
    Fail("cannot write the input");
}

void Check(const modem::voice::TSound& Sound, size_t Bytes) {
  if (Sound.SampleRate <= 0) Fail("a sound without a rate");
  if (Sound.Samples.size() > 8 * Bytes + 64) Fail("more samples than the bytes can hold");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const uint8_t choice = Data[0];
  Write(Data + 1, Size - 1);
  const std::span<const modem::voice::TVoiceFormatInfo> formats = modem::voice::VoiceFormats();
  try {
    switch (choice % 3) {
      case 0:
        Check(modem::voice::ReadWavFile(InputFile()), Size);
        break;
      case 1: {
        const modem::voice::TVoiceData data = modem::voice::ReadRmdFile(InputFile());
        if (!data.Format) Fail("an RMD file without a format");
        Check(modem::voice::Decode(data), data.Bytes.size());
        break;
      }
      default: {
        const modem::voice::TVoiceFormatInfo& format = formats[(choice / 3) % formats.size()];
        const modem::voice::TVoiceData data = modem::voice::ReadRawFile(InputFile(), format);
        if (data.Bytes.size() != Size - 1) Fail("a headerless file read short");
        Check(modem::voice::Decode(data), data.Bytes.size());
      }
    }
  } catch (const modem::voice::EVoiceFileError&) {
  } catch (const modem::voice::EVoiceDataError&) {
  }
  return 0;
}
