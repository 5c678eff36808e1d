// WAV files read through libsndfile, any channel count mixed down to mono, and written as 16-bit mono PCM.
#include <fcntl.h>
#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

#include "modem/voice/FileAccess.h"
#include "modem/voice/SoundStreams.h"
#include "modem/voice/VoiceError.h"
#include "modem/voice/VoiceFiles.h"
#include "modem/voice/WavHeaderFault.h"
#include "modem/voice/WavWriter.h"

namespace modem::voice {
namespace {

// unique_ptr does not call this for a null handle, so a file that libsndfile refused is not closed
// again.
struct TSndFileClose {
  void operator()(SNDFILE* F) const { sf_close(F); }
};
using TSndFile = std::unique_ptr<SNDFILE, TSndFileClose>;

// Bytes a sample takes in the data chunk, 0 where it is not a whole number.
int SampleBytes(int Format) {
  // The mask leaves the encoding and drops the container type and byte order that share the
  // number.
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
    // Encodings that pack samples into blocks or odd bit counts end here, and CheckDataLength then
    // leaves the file unchecked.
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
  // The size follows from the frames libsndfile found: 1000 stereo frames of 16 bits are 4000
  // bytes, so a data chunk that claims 4410 is refused. The error's offset is the file's size, the
  // place where the bytes run out.
  const int64_t present = static_cast<int64_t>(Info.frames) * Info.channels * bytes;
  if (found.datalen > present)
    throw EVoiceFileError(FileName, FileSize,
                          "truncated: the data chunk holds " + std::to_string(found.datalen) +
                              " bytes, the file " + std::to_string(present));
}

int16_t ToSample(float V) {
  // Full scale is not symmetric: 1.0 gives 32768 and is clamped to 32767, while -1.0 gives -32768,
  // which fits. The cast cuts towards zero, so half a step is added away from zero first: 100.6
  // becomes 101 and -100.6 becomes -101. After the clamp that half step cannot carry the result
  // out of range.
  const float scaled = std::clamp(V * 32768.0f, -32768.0f, 32767.0f);
  return static_cast<int16_t>(scaled < 0 ? scaled - 0.5f : scaled + 0.5f);
}

// Reads a sound in blocks of up to kSoundBlock frames. NextFloat fetches interleaved channels into
// frames_ and mixes them down; Next runs NextFloat into mixed_ and rounds the result to 16 bits.
// Both move the same file position, so a block taken through one is not seen by the other.
class TWavReader final : public TSoundReader {
 public:
  explicit TWavReader(const std::string& FileName) : input_(FileName) {
    // libsndfile closes the descriptor it is given also when it refuses the file, so it gets a copy of
    // its own and ours stays open for finding the fault.
    const int copy = ::fcntl(input_.Fd(), F_DUPFD_CLOEXEC, 0);
    if (copy < 0) throw EVoiceFileError(FileName, std::string("cannot open: ") + std::strerror(errno));
    // SF_TRUE gives the copy to libsndfile, which closes it with the file.
    file_.reset(sf_open_fd(copy, SFM_READ, &info_, SF_TRUE));
    if (!file_) {
      // The search for the fault may find no reason; libsndfile's text is used then. With no
      // handle to ask, sf_strerror takes a null pointer and tells why the last open failed.
      const TWavFault fault = FindWavHeaderFault(input_);
      throw EVoiceFileError(FileName, fault.Offset,
                            fault.Reason.empty()
                                ? std::string("not a sound file libsndfile reads: ") + sf_strerror(nullptr)
                                : fault.Reason);
    }
    // The fields of the fmt chunk: its header, then the format tag, the channels and the rate.
    const int64_t format =
        info_.channels < 1 || info_.samplerate < kMinSampleRate || info_.samplerate > kMaxSampleRate
            ? FindWavHeaderFault(input_).Offset + 8
            : 0;
    // For an fmt chunk at byte 12 the fields begin at 20, so the channels are reported at 22 and
    // the rate at 24. This check also has to come before frames_ is sized and NextFloat divides by
    // the channel count.
    if (info_.channels < 1) throw EVoiceFileError(FileName, format + 2, "no channels");
    if (info_.samplerate < kMinSampleRate || info_.samplerate > kMaxSampleRate)
      throw EVoiceFileError(FileName, format + 4,
                            "a sample rate of " + std::to_string(info_.samplerate) + " Hz (" +
                                std::to_string(kMinSampleRate) + " to " + std::to_string(kMaxSampleRate) +
                                " Hz can be read)");
    CheckDataLength(file_.get(), info_, FileName, input_.Size());
    // libsndfile counts frames while the buffer holds single values, one for each channel, so a
    // full block of stereo needs twice kSoundBlock.
    frames_.resize(kSoundBlock * static_cast<size_t>(info_.channels));
  }
  int32_t SampleRate() const override { return info_.samplerate; }
  // A negative count becomes 0; ReadWavFile casts this to size_t, where it would turn into a huge
  // reservation.
  int64_t Length() const override { return std::max<sf_count_t>(info_.frames, 0); }
  bool NextFloat(std::vector<float>& Block) override {
    const sf_count_t n = sf_readf_float(file_.get(), frames_.data(), static_cast<sf_count_t>(kSoundBlock));
    // A short count is also how the end of the file looks, so the error state is what tells a
    // failed read from the end.
    if (sf_error(file_.get()) != SF_ERR_NO_ERROR)
      throw EVoiceFileError(input_.Name(), std::string("cannot read: ") + sf_strerror(file_.get()));
    const auto count = static_cast<size_t>(std::max<sf_count_t>(n, 0));
    const auto channels = static_cast<size_t>(info_.channels);
    if (channels == 1) {
      Block.assign(frames_.begin(), frames_.begin() + static_cast<std::ptrdiff_t>(count));
    } else if (channels == 2) {
      Block.resize(count);
      // The mean, not the sum, keeps two loud channels within full scale: 0.8 and 0.6 give 0.7
      // where the sum would be clipped.
      for (size_t i = 0; i < count; ++i) Block[i] = (frames_[2 * i] + frames_[2 * i + 1]) * 0.5f;
    } else {
      Block.resize(count);
      const float scale = 1.0f / static_cast<float>(channels);
      for (size_t i = 0; i < count; ++i) {
        float sum = 0;
        for (size_t c = 0; c < channels; ++c) sum += frames_[i * channels + c];
        Block[i] = sum * scale;
      }
    }
    // At the end count is 0 and the branches above have left Block empty.
    return count > 0;
  }
  bool Next(std::vector<int16_t>& Block) override {
    const bool more = NextFloat(mixed_);
    Block.resize(mixed_.size());
    for (size_t i = 0; i < mixed_.size(); ++i) Block[i] = ToSample(mixed_[i]);
    return more;
  }

 private:
  // Members are destroyed in reverse order, so file_ closes its copy of the descriptor before
  // input_ goes.
  TInputFile input_;
  SF_INFO info_{};
  TSndFile file_;
  std::vector<float> frames_;
  std::vector<float> mixed_;
};

// Writes through Output's descriptor without owning it, so Output must outlive this object.
// Committing the file is left to the caller.
class TWavSoundWriter final : public TSoundWriter {
 public:
  TWavSoundWriter(TOutputFile& Output, int32_t SampleRate)
      : rate_(SampleRate), wav_(Output.Fd(), SampleRate, Output.Name(), false) {}
  void Write(std::span<const int16_t> Samples) override { wav_.Write(Samples); }
  double Finish() override {
    // Finish comes after the last Write. The time is that of the samples written: 12000 at 8000 a
    // second give 1.5 seconds.
    wav_.Finish();
    return static_cast<double>(wav_.Samples()) / rate_;
  }

 private:
  int32_t rate_;
  TWavWriter wav_;
};

}  // namespace

std::unique_ptr<TSoundReader> OpenWavReader(const std::string& FileName) {
  return std::make_unique<TWavReader>(FileName);
}

std::unique_ptr<TSoundWriter> CreateWavSoundWriter(TOutputFile& Output, int32_t SampleRate) {
  return std::make_unique<TWavSoundWriter>(Output, SampleRate);
}

TSound ReadWavFile(const std::string& FileName) {
  TWavReader reader(FileName);
  TSound sound;
  sound.SampleRate = reader.SampleRate();
  // The length reported by libsndfile sets the room in advance; the loop below goes by the samples
  // that arrive.
  sound.Samples.reserve(static_cast<size_t>(reader.Length()));
  std::vector<int16_t> block;
  while (reader.Next(block)) sound.Samples.insert(sound.Samples.end(), block.begin(), block.end());
  return sound;
}

void WriteWavFile(const std::string& FileName, const TSound& Sound) {
  TOutputFile output(FileName);
  TWavWriter wav(output.Fd(), Sound.SampleRate, FileName, false);
  wav.Write(Sound.Samples);
  // The WAV must be finished before Commit puts the file in its place. If a step before that
  // throws, FileName is left as it was.
  wav.Finish();
  output.Commit();
}

}  // namespace modem::voice
