/*
 * Moves voice data between files and the modem. Both directions first have the session settle the
 * profile's format, then work out which sample encoding the line uses, and only then start the
 * modem with a progress bar around the operation. Playing sends raw files as they are and converts
 * others in memory; recording passes the modem's data through a stream adapter into a recorder.
 * Failures before the transfer end it early, while a recording that fails later still returns what
 * arrived.
 */
#include "tools/vmodem/VoiceTransfer.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>

#include "modem/drivers/USRobotics.h"
#include "modem/engine/Results.h"
#include "modem/voice/VoiceError.h"
#include "modem/voice/VoiceFiles.h"
#include "modem/voice/VoiceRecorder.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Streams.h"
#include "tools/vmodem/ProgressBar.h"

namespace vmodem {
namespace {

using modem::voice::TVoiceFormatInfo;

// The record stream of the voice modem, written into a recorder; a failure is kept for the report.
class TRecorderStream final : public rtl::TStream {
 public:
  explicit TRecorderStream(modem::voice::TVoiceRecorder& Recorder) : recorder_(Recorder) {}
  int32_t Read(void*, int32_t) override { return 0; }
  int32_t Write(const void* Buffer, int32_t Count) override {
    // After the first failure nothing more is written, so the file gets no gap and the first
    // reason is the one reported.
    if (!error_.empty()) return 0;
    try {
      recorder_.Write({static_cast<const uint8_t*>(Buffer), static_cast<size_t>(Count)});
      return Count;
    } catch (const modem::voice::EVoiceFileError& e) {
      error_ = e.what();
      return 0;
    }
  }
  // The recorder cannot be repositioned through this stream: the arguments are ignored and the
  // number of bytes so far is returned.
  int64_t Seek(int64_t, rtl::TSeekOrigin) override { return recorder_.Bytes(); }
  const std::string& Error() const { return error_; }

 private:
  modem::voice::TVoiceRecorder& recorder_;
  std::string error_;
};

int32_t Milliseconds(double Seconds) { return static_cast<int32_t>(std::lround(Seconds * 1000)); }

std::string FormatText(const TVoiceFormatInfo& Format) {
  return std::string(Format.Name) + " (" + std::string(Format.Description) + ")";
}

}  // namespace

// Finds the encoding of the data in order of certainty: the US Robotics compression number, then
// the driver's own compression name, then --format. Linear8U is used when none of them yields a
// format. The order matters, since --format is meant only for drivers that select no format.
const TVoiceFormatInfo& LineVoiceFormat(TSession& Session, const TVoiceFormat& Settled) {
  if (dynamic_cast<const modem::TUSRobotics*>(Session.Modem().Driver()) != nullptr)
    if (const TVoiceFormatInfo* format = modem::voice::FindUsRoboticsCompression(Settled.Compression))
      return *format;
  // A driver that names its compressions by the voice formats (V.253) says which one it is.
  if (const TVoiceFormatInfo* format =
          modem::voice::FindVoiceFormat(Session.Modem().CompressionName(Settled.Compression)))
    return *format;
  const std::string& name = Session.Options().VoiceFormat;
  const TVoiceFormatInfo* format = name.empty() ? nullptr : modem::voice::FindVoiceFormat(name);
  return format ? *format : modem::voice::FormatInfo(modem::voice::TVoiceFormat::Linear8U);
}

// Returns the modem's result, or mrFailed when the format could not be settled or the file not
// read.
int32_t PlayVoice(TSession& Session, std::string_view Command, const std::string& File) {
  const std::optional<TVoiceFormat> settled = Session.ProfileVoiceFormat(Command);
  if (!settled) return modem::mrFailed;
  const TVoiceFormatInfo& format = LineVoiceFormat(Session, *settled);
  std::unique_ptr<rtl::TMemoryStream> converted;
  double seconds = 0;
  if (modem::voice::FileKindOf(File) == modem::voice::TFileKind::Raw) {
    std::error_code error;
    // The overload with an error code does not throw, so a file whose size cannot be read shows a
    // time of 0 and is left to PlayFile to deal with.
    const std::uintmax_t bytes = std::filesystem::file_size(File, error);
    seconds =
        error ? 0 : modem::voice::PlayingSeconds(format, settled->SampleRate, static_cast<int64_t>(bytes));
  } else {
    try {
      modem::voice::TVoiceData data = modem::voice::ReadForPlaying(File, format);
      // Taken before the bytes are moved out of data on the next line.
      seconds = data.Seconds();
      converted = std::make_unique<rtl::TMemoryStream>(std::move(data.Bytes));
    } catch (const std::exception& e) {
      Session.ReportFailure(Command, e.what());
      return modem::mrFailed;
    }
  }
  Session.Console().Out(std::string(Command) + " " + File + ": " + FormatText(format) + ", playing time " +
                        PlayingTime(Milliseconds(seconds)));
  Session.ShowPlayProgress(Command);
  // A converted file is played from memory, and the stream lives until the function returns, after
  // the modem has finished with it. A raw file is read by the modem itself.
  const int32_t result =
      converted ? Session.Modem().PlayVoiceStream(*converted) : Session.Modem().PlayFile(File);
  Session.EndProgress();
  return result;
}

// An empty result means that recording never started and the reason was reported. Once it has
// started, a failure is told through Result instead, next to the bytes and time that were kept.
std::optional<TRecording> RecordVoice(TSession& Session, std::string_view Command, const std::string& File,
                                      int Fd) {
  // The voice modem settles the same format again; asking first tells the format of the data.
  const std::optional<TVoiceFormat> settled = Session.ProfileVoiceFormat(Command);
  if (!settled) {
    // No recorder exists yet to take over the descriptor, so it is closed here.
    if (Fd >= 0) ::close(Fd);
    return std::nullopt;
  }
  const TVoiceFormatInfo& format = LineVoiceFormat(Session, *settled);
  const modem::voice::TFileKind kind = modem::voice::FileKindOf(File);
  // A format with a fixed rate passes 0, because there is no rate to choose; others record at the
  // settled one.
  const int32_t rate = format.FixedRate ? 0 : settled->SampleRate;
  std::unique_ptr<modem::voice::TVoiceRecorder> recorder;
  try {
    recorder = Fd >= 0 ? std::make_unique<modem::voice::TVoiceRecorder>(Fd, File, kind, format, rate)
                       : std::make_unique<modem::voice::TVoiceRecorder>(File, kind, format, rate);
  } catch (const modem::voice::EVoiceFileError& e) {
    Session.ReportFailure(Command, e.what());
    return std::nullopt;
  }
  Session.Console().Out(std::string(Command) + " " + File + ": " + FormatText(format));
  TRecorderStream stream(*recorder);
  Session.ShowRecordProgress(Command, *settled);
  TRecording recording;
  recording.Result = Session.Modem().RecordVoiceStream(stream);
  Session.EndProgress();
  // A failed write overrides the modem's result, which by itself would not say that the file is
  // incomplete.
  if (!stream.Error().empty()) {
    Session.ReportFailure(Command, stream.Error());
    recording.Result = modem::mrFailed;
  }
  try {
    // Skipped when nothing arrived, as there is no data to bring to disk.
    if (recorder->Bytes() > 0) recorder->Sync();
  } catch (const modem::voice::EVoiceFileError& e) {
    Session.ReportFailure(Command, e.what());
    recording.Result = modem::mrFailed;
  }
  // Read after the sync and also on failure, so that the caller can tell how much was kept.
  recording.Bytes = recorder->Bytes();
  recording.Ms = Milliseconds(recorder->Seconds());
  return recording;
}

std::string RecordingText(const TRecording& Recording) {
  return rtl::IntToStr(Recording.Bytes) + " bytes, playing time " + PlayingTime(Recording.Ms);
}

}  // namespace vmodem
