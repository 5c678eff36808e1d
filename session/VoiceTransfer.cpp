#include "session/VoiceTransfer.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "modem/drivers/USRobotics.h"
#include "modem/engine/Results.h"
#include "modem/voice/VoiceError.h"
#include "modem/voice/VoiceFiles.h"
#include "modem/voice/VoiceRecorder.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Streams.h"
#include "session/ProgressBar.h"

namespace session {
namespace {

using modem::voice::TVoiceFormatInfo;

// The record stream of the voice modem, written into a recorder. The first failure (a full disk, a
// folder gone) stops the recording at once and is kept for the report.
class TRecorderStream final : public rtl::TStream {
 public:
  TRecorderStream(modem::voice::TVoiceRecorder& Recorder, modem::TVoiceModem& Modem)
      : recorder_(Recorder), modem_(Modem) {}
  int32_t Read(void*, int32_t) override { return 0; }
  int32_t Write(const void* Buffer, int32_t Count) override {
    if (!error_.empty()) return 0;
    try {
      recorder_.Write({static_cast<const uint8_t*>(Buffer), static_cast<size_t>(Count)});
      return Count;
    } catch (const modem::voice::EVoiceFileError& e) {
      error_ = e.what();
      modem_.StopRecording();
      return 0;
    }
  }
  int64_t Seek(int64_t, rtl::TSeekOrigin) override { return recorder_.Bytes(); }
  const std::string& Error() const { return error_; }

 private:
  modem::voice::TVoiceRecorder& recorder_;
  modem::TVoiceModem& modem_;
  std::string error_;
};

// A file opened for playing as the play stream of the voice modem, which reads it a byte at a time.
// A read failure ends the stream and is kept for the report.
class TPlayDataStream final : public rtl::TStream {
 public:
  explicit TPlayDataStream(modem::voice::TPlayData& Data) : data_(Data) {}
  int32_t Read(void* Buffer, int32_t Count) override {
    auto* out = static_cast<uint8_t*>(Buffer);
    if (Count == 1 && at_ < block_.size()) [[likely]] {  // the driver's read, for every byte
      *out = block_[at_++];
      ++position_;
      return 1;
    }
    int32_t done = 0;
    while (done < Count) {
      if (at_ == block_.size() && !Refill()) break;
      const size_t n = std::min(static_cast<size_t>(Count - done), block_.size() - at_);
      std::memcpy(out + done, block_.data() + at_, n);
      at_ += n;
      done += static_cast<int32_t>(n);
    }
    position_ += done;
    return done;
  }
  int32_t Write(const void*, int32_t) override { return 0; }
  int64_t Seek(int64_t, rtl::TSeekOrigin) override { return position_; }
  int64_t Size() override { return std::max(data_.Bytes(), position_); }
  const std::string& Error() const { return error_; }

 private:
  bool Refill() {
    at_ = 0;
    if (!error_.empty()) return false;
    try {
      return data_.Next(block_);
    } catch (const modem::voice::EVoiceFileError& e) {
      error_ = e.what();
      block_.clear();
      return false;
    }
  }
  modem::voice::TPlayData& data_;
  std::vector<uint8_t> block_;
  size_t at_ = 0;
  int64_t position_ = 0;
  std::string error_;
};

int32_t Milliseconds(double Seconds) { return static_cast<int32_t>(std::lround(Seconds * 1000)); }

std::string FormatText(const TVoiceFormatInfo& Format) {
  return std::string(Format.Name) + " (" + std::string(Format.Description) + ")";
}

}  // namespace

const TVoiceFormatInfo& LineVoiceFormat(TModemSession& Session, const TVoiceFormat& Settled) {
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

int32_t PlayVoice(TModemSession& Session, std::string_view Command, const std::string& File) {
  const std::optional<TVoiceFormat> settled = Session.ProfileVoiceFormat(Command);
  if (!settled) return modem::mrFailed;
  const TVoiceFormatInfo& format = LineVoiceFormat(Session, *settled);
  std::unique_ptr<modem::voice::TPlayData> data;
  try {
    data = modem::voice::OpenForPlaying(File, format);
  } catch (const std::exception& e) {
    Session.ReportFailure(Command, e.what());
    return modem::mrFailed;
  }
  // A headerless file plays at the rate the modem settled.
  const double seconds = modem::voice::FileKindOf(File) == modem::voice::TFileKind::Raw
                             ? modem::voice::PlayingSeconds(format, settled->SampleRate, data->Bytes())
                             : data->Seconds();
  Session.Console().Out(std::string(Command) + " " + File + ": " + FormatText(format) + ", playing time " +
                        PlayingTime(Milliseconds(seconds)));
  TPlayDataStream stream(*data);
  Session.Progress().ShowPlay(Command);
  int32_t result = Session.Modem().PlayVoiceStream(stream);
  Session.Progress().End();
  if (!stream.Error().empty()) {
    Session.ReportFailure(Command, stream.Error());
    result = modem::mrFailed;
  }
  return result;
}

std::optional<TRecording> RecordVoice(TModemSession& Session, std::string_view Command,
                                      const std::string& File, int Fd) {
  // The voice modem settles the same format again; asking first tells the format of the data.
  const std::optional<TVoiceFormat> settled = Session.ProfileVoiceFormat(Command);
  if (!settled) {
    if (Fd >= 0) ::close(Fd);
    return std::nullopt;
  }
  const TVoiceFormatInfo& format = LineVoiceFormat(Session, *settled);
  const modem::voice::TFileKind kind = modem::voice::FileKindOf(File);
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
  TRecorderStream stream(*recorder, Session.Modem());
  Session.Progress().ShowRecord(Command, *settled);
  TRecording recording;
  recording.Result = Session.Modem().RecordVoiceStream(stream);
  Session.Progress().End();
  if (!stream.Error().empty()) {
    Session.ReportFailure(Command, stream.Error());
    recording.Result = modem::mrFailed;
    recording.Reported = true;
    // A recording that cannot be kept ends the call.
    if (Session.OffHook() && Session.Modem().HangUp() == modem::mrOk) Session.SetOffHook(false);
  }
  try {
    if (recorder->Bytes() > 0) recorder->Sync();
  } catch (const modem::voice::EVoiceFileError& e) {
    Session.ReportFailure(Command, e.what());
    recording.Result = modem::mrFailed;
  }
  recording.Bytes = recorder->Bytes();
  recording.Ms = Milliseconds(recorder->Seconds());
  return recording;
}

std::string RecordingText(const TRecording& Recording) {
  return rtl::IntToStr(Recording.Bytes) + " bytes, playing time " + PlayingTime(Recording.Ms);
}

}  // namespace session
