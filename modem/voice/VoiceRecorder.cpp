/*
 * Streams modem data to disk through a single descriptor, fd_, which the recorder owns whichever
 * constructor was used. Start prepares the output: a decoder and libsndfile for WAV, a header for
 * RMD, nothing for headerless data. Write then takes the decoding path if wav_ is set and copies
 * the bytes unchanged otherwise. While pending_ is not empty the data still sits under a temporary
 * name, which the first successful Write with data exchanges for the real one.
 */
#include "modem/voice/VoiceRecorder.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "modem/voice/VoiceError.h"

namespace modem::voice {
namespace {

// Names for the new file beside the recording's own.
constexpr int kMostTries = 100;

}  // namespace

// libsndfile on the recorder's descriptor, rewriting the header after every write.
class TVoiceRecorder::TWavSink {
 public:
  TWavSink(int Fd, int32_t SampleRate, const std::string& FileName) {
    SF_INFO info{};
    info.samplerate = SampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // SF_FALSE leaves the descriptor open when sf_close runs; closing it is the recorder's job, in
    // Discard.
    file_ = sf_open_fd(Fd, SFM_WRITE, &info, SF_FALSE);
    if (file_ == nullptr)
      throw EVoiceFileError(FileName, std::string("cannot write WAV: ") + sf_strerror(nullptr));
    sf_command(file_, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
  }
  ~TWavSink() { sf_close(file_); }
  TWavSink(const TWavSink&) = delete;
  TWavSink& operator=(const TWavSink&) = delete;

  void Write(const std::vector<int16_t>& Samples, const std::string& FileName) {
    const auto count = static_cast<sf_count_t>(Samples.size());
    // An empty batch of samples is skipped; a short count from libsndfile is an error.
    if (count > 0 && sf_write_short(file_, Samples.data(), count) != count)
      throw EVoiceFileError(FileName, std::string("cannot write: ") + sf_strerror(file_));
  }

 private:
  SNDFILE* file_ = nullptr;
};

TVoiceRecorder::TVoiceRecorder(const std::string& FileName, TFileKind Kind, const TVoiceFormatInfo& Format,
                               int32_t SampleRate)
    : name_(FileName), format_(Format), rate_(SampleRate == 0 ? Format.DefaultRate : SampleRate) {
  const std::filesystem::path path(FileName);
  // The temporary file lies in the same folder, so the later rename stays within one file system.
  // For "a/msg.wav" and process 42 the first name is "a/.msg.wav.42-0".
  const std::string stem = (path.parent_path() / ("." + path.filename().string() + ".")).string();
  for (int attempt = 0; fd_ < 0; ++attempt) {
    pending_ = stem + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd_ = ::open(pending_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Only a name already in use leads to another attempt; any other error ends the loop at once,
    // as does a clash at attempt 100.
    if (fd_ < 0 && (errno != EEXIST || attempt >= kMostTries))
      throw EVoiceFileError(FileName, std::string("cannot create: ") + std::strerror(errno));
  }
  Start(Kind);
}

TVoiceRecorder::TVoiceRecorder(int Fd, const std::string& FileName, TFileKind Kind,
                               const TVoiceFormatInfo& Format, int32_t SampleRate)
    : name_(FileName), format_(Format), rate_(SampleRate == 0 ? Format.DefaultRate : SampleRate), fd_(Fd) {
  Start(Kind);
}

void TVoiceRecorder::Start(TFileKind Kind) {
  try {
    if (Kind == TFileKind::Wav) {
      decoder_ = CreateDecoder(format_.Format);
      wav_ = std::make_unique<TWavSink>(fd_, rate_, name_);
    } else if (Kind == TFileKind::Rmd) {
      const std::vector<uint8_t> header = RmdHeader(format_, rate_);
      if (::write(fd_, header.data(), header.size()) != static_cast<ssize_t>(header.size()))
        throw EVoiceFileError(name_, std::string("cannot write: ") + std::strerror(errno));
    }
  } catch (...) {
    // A constructor that throws never gets its destructor run, so the descriptor and the temporary
    // file must be cleared up here.
    Discard();
    throw;
  }
}

void TVoiceRecorder::Discard() {
  // sf_close may still write through fd_, so the sink has to go before the descriptor is closed.
  wav_.reset();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // pending_ is empty after the rename, and from the start when the caller supplied the
  // descriptor, so such files are kept.
  if (!pending_.empty()) ::unlink(pending_.c_str());
}

TVoiceRecorder::~TVoiceRecorder() {
  // A recording that never held data leaves the file of its name as it was.
  Discard();
}

void TVoiceRecorder::Sync() {
  if (::fsync(fd_) != 0) throw EVoiceFileError(name_, std::string("cannot write: ") + std::strerror(errno));
  if (!renamed_) return;
  // The new name is an entry of the folder.
  const std::string folder = std::filesystem::path(name_).parent_path().string();
  // A bare file name has no parent path, so the current folder is opened instead.
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

void TVoiceRecorder::Write(std::span<const uint8_t> ModemBytes) {
  if (wav_) {
    std::vector<int16_t> samples;
    try {
      decoder_->Decode(ModemBytes, samples);
    } catch (const EVoiceDataError& e) {
      // Rethrown under the file's name, built from Reason() because what() already contains the
      // offset.
      throw EVoiceFileError(name_, e.Offset(), "the modem's data: " + e.Reason());
    }
    wav_->Write(samples, name_);
  } else {
    std::span<const uint8_t> rest = ModemBytes;
    while (!rest.empty()) {
      const ssize_t n = ::write(fd_, rest.data(), rest.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw EVoiceFileError(name_, std::string("cannot write: ") + std::strerror(errno));
      // write may accept only part of the data; the loop goes on with the remainder.
      rest = rest.subspan(static_cast<size_t>(n));
    }
  }
  // Reached only when the whole piece was written, so a failed Write adds nothing to the count.
  bytes_ += static_cast<int64_t>(ModemBytes.size());
  if (!pending_.empty() && bytes_ > 0) {
    // rename replaces an existing file of that name in one step; clearing pending_ afterwards
    // keeps later writes from renaming again.
    if (::rename(pending_.c_str(), name_.c_str()) != 0)
      throw EVoiceFileError(name_, std::string("cannot take the name: ") + std::strerror(errno));
    pending_.clear();
    renamed_ = true;
  }
}

double TVoiceRecorder::Seconds() const { return PlayingSeconds(format_, rate_, bytes_); }

}  // namespace modem::voice
