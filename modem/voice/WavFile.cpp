// WAV files through libsndfile: any channel count mixed down to mono, written as 16-bit mono PCM.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "modem/voice/FileAccess.h"
#include "modem/voice/VoiceError.h"
#include "modem/voice/VoiceFiles.h"
#include "modem/voice/WavWriter.h"

namespace modem::voice {
namespace {

struct TSndFileClose {
  void operator()(SNDFILE* f) const { sf_close(f); }
};
using TSndFile = std::unique_ptr<SNDFILE, TSndFileClose>;

// Bytes a sample takes in the data chunk, 0 where it is not a whole number.
int SampleBytes(int Format) {
  switch (Format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
      return 1;
    case SF_FORMAT_PCM_16:
      return 2;
    case SF_FORMAT_PCM_24:
      return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
      return 4;
    case SF_FORMAT_DOUBLE:
      return 8;
    default:
      return 0;
  }
}

// libsndfile reads what is there of a data chunk that the file cuts short; that is a truncated file.
void CheckDataLength(SNDFILE* File, const SF_INFO& Info, const std::string& FileName, int64_t FileSize) {
  const int bytes = SampleBytes(Info.format);
  if (bytes == 0 || (Info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV) return;
  SF_CHUNK_INFO wanted{};
  std::memcpy(wanted.id, "data", 4);
  wanted.id_size = 4;
  SF_CHUNK_ITERATOR* chunk = sf_get_chunk_iterator(File, &wanted);
  SF_CHUNK_INFO found{};
  if (chunk == nullptr || sf_get_chunk_size(chunk, &found) != SF_ERR_NO_ERROR) return;
  const int64_t present = static_cast<int64_t>(Info.frames) * Info.channels * bytes;
  if (found.datalen > present)
    throw EVoiceFileError(FileName, FileSize,
                          "truncated: the data chunk holds " + std::to_string(found.datalen) +
                              " bytes, the file " + std::to_string(present));
}

int16_t ToSample(float v) {
  return static_cast<int16_t>(std::lrint(std::clamp(v * 32768.0f, -32768.0f, 32767.0f)));
}

}  // namespace

TSound ReadWavFile(const std::string& FileName) {
  TInputFile input(FileName);
  const int64_t size = ::lseek(input.Fd(), 0, SEEK_END);
  ::lseek(input.Fd(), 0, SEEK_SET);
  SF_INFO info{};
  TSndFile file(sf_open_fd(input.Fd(), SFM_READ, &info, SF_TRUE));
  if (!file)
    throw EVoiceFileError(FileName,
                          std::string("not a sound file libsndfile reads: ") + sf_strerror(nullptr));
  input.Release();
  if (info.channels < 1) throw EVoiceFileError(FileName, "no channels");
  if (info.samplerate < MinSampleRate || info.samplerate > MaxSampleRate)
    throw EVoiceFileError(FileName, "a sample rate of " + std::to_string(info.samplerate) + " Hz (" +
                                        std::to_string(MinSampleRate) + " to " +
                                        std::to_string(MaxSampleRate) + " Hz can be read)");
  CheckDataLength(file.get(), info, FileName, size);
  TSound sound;
  sound.SampleRate = info.samplerate;
  sound.Samples.reserve(static_cast<size_t>(std::max<sf_count_t>(info.frames, 0)));
  constexpr sf_count_t Frames = 4096;
  std::vector<float> block(static_cast<size_t>(Frames * info.channels));
  for (;;) {
    const sf_count_t n = sf_readf_float(file.get(), block.data(), Frames);
    if (n <= 0) break;
    for (sf_count_t i = 0; i < n; ++i) {
      float sum = 0;
      for (int c = 0; c < info.channels; ++c) sum += block[static_cast<size_t>(i * info.channels + c)];
      sound.Samples.push_back(ToSample(sum / static_cast<float>(info.channels)));
    }
  }
  if (sf_error(file.get()) != SF_ERR_NO_ERROR)
    throw EVoiceFileError(FileName, std::string("cannot read: ") + sf_strerror(file.get()));
  return sound;
}

TWavWriter::TWavWriter(int Fd, int32_t SampleRate, const std::string& FileName, bool HeaderEveryWrite)
    : name_(FileName) {
  SF_INFO info{};
  info.samplerate = SampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  file_ = sf_open_fd(Fd, SFM_WRITE, &info, SF_FALSE);
  if (file_ == nullptr)
    throw EVoiceFileError(FileName, std::string("cannot write WAV: ") + sf_strerror(nullptr));
  if (HeaderEveryWrite) sf_command(file_, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
}

TWavWriter::~TWavWriter() { sf_close(file_); }

void TWavWriter::Write(std::span<const int16_t> Samples) {
  const auto count = static_cast<sf_count_t>(Samples.size());
  if (count > 0 && sf_write_short(file_, Samples.data(), count) != count)
    throw EVoiceFileError(name_, std::string("cannot write: ") + sf_strerror(file_));
}

void WriteWavFile(const std::string& FileName, const TSound& Sound) {
  TOutputFile output(FileName);
  {
    TWavWriter wav(output.Fd(), Sound.SampleRate, FileName, false);
    wav.Write(Sound.Samples);
  }
  output.Commit();
}

}  // namespace modem::voice
