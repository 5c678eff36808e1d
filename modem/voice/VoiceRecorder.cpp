#include "modem/voice/VoiceRecorder.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "modem/voice/VoiceError.h"

namespace modem::voice {

// libsndfile on the recorder's descriptor, rewriting the header after every write.
class TVoiceRecorder::TWavSink {
 public:
  TWavSink(int Fd, int32_t SampleRate, const std::string& FileName) {
    SF_INFO info{};
    info.samplerate = SampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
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
    if (count > 0 && sf_write_short(file_, Samples.data(), count) != count)
      throw EVoiceFileError(FileName, std::string("cannot write: ") + sf_strerror(file_));
  }

 private:
  SNDFILE* file_ = nullptr;
};

TVoiceRecorder::TVoiceRecorder(const std::string& FileName, TFileKind Kind, const TVoiceFormatInfo& Format,
                               int32_t SampleRate)
    : name_(FileName), format_(Format), rate_(SampleRate == 0 ? Format.DefaultRate : SampleRate) {
  fd_ = ::open(FileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) throw EVoiceFileError(FileName, std::string("cannot create: ") + std::strerror(errno));
  if (Kind == TFileKind::Wav) {
    decoder_ = CreateDecoder(Format.Format);
    wav_ = std::make_unique<TWavSink>(fd_, rate_, FileName);
  } else if (Kind == TFileKind::Rmd) {
    const std::vector<uint8_t> header = RmdHeader(Format, rate_);
    if (::write(fd_, header.data(), header.size()) != static_cast<ssize_t>(header.size()))
      throw EVoiceFileError(FileName, std::string("cannot write: ") + std::strerror(errno));
  }
}

TVoiceRecorder::~TVoiceRecorder() {
  wav_.reset();
  if (fd_ >= 0) ::close(fd_);
}

void TVoiceRecorder::Write(std::span<const uint8_t> ModemBytes) {
  if (wav_) {
    std::vector<int16_t> samples;
    try {
      decoder_->Decode(ModemBytes, samples);
    } catch (const EVoiceDataError& e) {
      throw EVoiceFileError(name_, e.Offset(), "the modem's data: " + e.Reason());
    }
    wav_->Write(samples, name_);
  } else {
    std::span<const uint8_t> rest = ModemBytes;
    while (!rest.empty()) {
      const ssize_t n = ::write(fd_, rest.data(), rest.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw EVoiceFileError(name_, std::string("cannot write: ") + std::strerror(errno));
      rest = rest.subspan(static_cast<size_t>(n));
    }
  }
  bytes_ += static_cast<int64_t>(ModemBytes.size());
}

double TVoiceRecorder::Seconds() const { return PlayingSeconds(format_, rate_, bytes_); }

}  // namespace modem::voice
