/*
 * Puts a recording on disk as its bytes arrive. Start prepares the file's kind: a decoder and wav_
 * for WAV, a header for RMD, nothing for headerless bytes; afterwards Write tells the cases apart
 * by wav_ alone. bytes_ counts the modem's bytes without the RMD header, and the playing time, the
 * renaming and the cut after a failed write depend on it. An empty pending_ means that there is no
 * temporary name to rename or remove.
 */
#include "modem/voice/VoiceRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "modem/voice/FileAccess.h"
#include "modem/voice/VoiceError.h"
#include "modem/voice/WavWriter.h"

namespace modem::voice {
namespace {

// Names for the new file beside the recording's own.
constexpr int kMostTries = 100;

}  // namespace

TVoiceRecorder::TVoiceRecorder(const std::string& FileName, TFileKind Kind, const TVoiceFormatInfo& Format,
                               int32_t SampleRate)
    : name_(FileName), format_(Format), rate_(SampleRate == 0 ? Format.DefaultRate : SampleRate) {
  const std::filesystem::path path(FileName);
  // The new file lies in the same folder because rename does not cross file systems: "calls/a.wav"
  // is recorded into "calls/.a.wav.PID-0" first.
  const std::string stem = (path.parent_path() / ("." + path.filename().string() + ".")).string();
  for (int attempt = 0; !fd_.IsOpen(); ++attempt) {
    pending_ = stem + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    // O_EXCL refuses a name that exists, a link included, and the next number is tried. Any other
    // error ends the search at once.
    fd_.Reset(::open(pending_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd_.IsOpen() && (errno != EEXIST || attempt >= kMostTries))
      throw EVoiceFileError(FileName, std::string("cannot create: ") + std::strerror(errno));
  }
  Start(Kind);
}

// pending_ stays empty here, so the caller's file is neither renamed nor removed.
TVoiceRecorder::TVoiceRecorder(rtl::UniqueFd Fd, const std::string& FileName, TFileKind Kind,
                               const TVoiceFormatInfo& Format, int32_t SampleRate)
    : name_(FileName),
      format_(Format),
      rate_(SampleRate == 0 ? Format.DefaultRate : SampleRate),
      fd_(std::move(Fd)) {
  Start(Kind);
}

void TVoiceRecorder::Start(TFileKind Kind) {
  try {
    if (Kind == TFileKind::Wav) {
      decoder_ = CreateDecoder(format_.Format);
      wav_ = std::make_unique<TWavWriter>(fd_.Get(), rate_, name_, true);
    } else if (Kind == TFileKind::Rmd) {
      WriteAll(fd_.Get(), RmdHeader(format_, rate_), name_);
      header_ = static_cast<int64_t>(kRmdHeaderBytes);
    }
  } catch (...) {
    // The destructor does not run when a constructor throws, so the new file has to be removed
    // here.
    Discard();
    throw;
  }
}

void TVoiceRecorder::Discard() {
  // The WAV writer works on this descriptor's number, so it goes before the descriptor is closed.
  wav_.reset();
  fd_.Reset();
  if (!pending_.empty()) ::unlink(pending_.c_str());
}

TVoiceRecorder::~TVoiceRecorder() {
  // A recording that never held data leaves the file of its name as it was.
  Discard();
}

void TVoiceRecorder::Sync() {
  if (::fsync(fd_.Get()) != 0)
    throw EVoiceFileError(name_, std::string("cannot write: ") + std::strerror(errno));
  if (!renamed_) return;
  // The new name is an entry of the folder.
  const std::string folder = std::filesystem::path(name_).parent_path().string();
  // A bare file name has an empty parent path, which stands for the current folder.
  const rtl::UniqueFd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.IsOpen()) ::fsync(dir.Get());
}

void TVoiceRecorder::WriteBytes(std::span<const uint8_t> ModemBytes) {
  size_t done = 0;
  while (done < ModemBytes.size()) {
    const ssize_t n = ::write(fd_.Get(), ModemBytes.data() + done, ModemBytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so it is reported as a full disk.
      const int error = n < 0 ? errno : ENOSPC;
      // The file keeps the whole blocks that reached it; a block cut short would not decode.
      const int64_t inFile = bytes_ + static_cast<int64_t>(done);
      // With 380 GSM bytes in the file and 50 more written, 430 is cut to 418, eleven frames of
      // 38. Cutting does not move the write position; without the seek the next write would leave
      // a gap.
      bytes_ = inFile - inFile % format_.BlockBytes;
      if (::ftruncate(fd_.Get(), header_ + bytes_) == 0) ::lseek(fd_.Get(), header_ + bytes_, SEEK_SET);
      throw EVoiceFileError(name_, std::string("cannot write: ") + std::strerror(error));
    }
    done += static_cast<size_t>(n);
  }
}

void TVoiceRecorder::Write(std::span<const uint8_t> ModemBytes) {
  if (wav_) {
    std::vector<int16_t> samples;
    try {
      decoder_->Decode(ModemBytes, samples);
    } catch (const EVoiceDataError& e) {
      throw EVoiceFileError(name_, e.Offset(), "the modem's data: " + e.Reason());
    }
    try {
      wav_->Write(samples);
    } catch (const EVoiceFileError&) {
      // Counted as the modem's bytes of the samples that reached the file.
      bytes_ = wav_->Samples() / format_.BlockSamples * format_.BlockBytes;
      // The samples that reached the file are worth keeping, so the file takes its name before the
      // error goes on. The count above divides first to drop a part block: 500 GSM samples count
      // as 3 frames, 114 bytes.
      TakeName();
      throw;
    }
  } else {
    try {
      WriteBytes(ModemBytes);
    } catch (const EVoiceFileError&) {
      TakeName();
      throw;
    }
  }
  bytes_ += static_cast<int64_t>(ModemBytes.size());
  TakeName();
  // Writes into a file whose folder was removed still succeed, into a file nobody will find.
  struct stat st {};
  // The open descriptor is asked, not the name: a link count of 0 means that no folder lists the
  // file any more.
  if (::fstat(fd_.Get(), &st) == 0 && st.st_nlink == 0)
    throw EVoiceFileError(name_,
                          "cannot write: the file is gone from its folder (removed, or the folder with it)");
}

void TVoiceRecorder::TakeName() {
  // An RMD header alone does not count as data, so an older file of this name survives until the
  // modem's bytes arrive.
  if (pending_.empty() || bytes_ == 0) return;
  // The descriptor stays valid across the rename, so later writes go on into the same file.
  if (::rename(pending_.c_str(), name_.c_str()) != 0)
    throw EVoiceFileError(name_, std::string("cannot take the name: ") + std::strerror(errno));
  pending_.clear();
  renamed_ = true;
}

double TVoiceRecorder::Seconds() const { return PlayingSeconds(format_, rate_, bytes_); }

}  // namespace modem::voice
