#include "session/VoiceTransfer.h"

#include <cmath>
#include <memory>
#include <utility>

#include "modem/engine/Results.h"
#include "modem/voice/VoiceError.h"
#include "modem/voice/VoiceFiles.h"
#include "modem/voice/VoiceRecorder.h"
#include "modem/voice/VoiceStreams.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/UniqueFd.h"
#include "session/ProgressBar.h"

namespace session {
namespace {

using modem::voice::TVoiceFormatInfo;

int32_t Milliseconds(double Seconds) { return static_cast<int32_t>(std::lround(Seconds * 1000)); }

std::string FormatText(const TVoiceFormatInfo& Format) {
  return std::string(Format.Name) + " (" + std::string(Format.Description) + ")";
}

}  // namespace

int32_t PlayVoice(TModemSession& Session, std::string_view Command, const std::string& File) {
  const std::optional<modem::voice::TLineFormat> line = Session.LineFormat(Command);
  if (!line) return modem::mrFailed;
  const TVoiceFormatInfo& format = modem::voice::FormatInfo(line->Format);
  std::unique_ptr<modem::voice::TPlayData> data;
  try {
    data = modem::voice::OpenForPlaying(File, format);
  } catch (const std::exception& e) {
    Session.ReportFailure(Command, e.what());
    return modem::mrFailed;
  }
  // A headerless file plays at the rate the modem settled.
  const double seconds = modem::voice::FileKindOf(File) == modem::voice::TFileKind::Raw
                             ? modem::voice::PlayingSeconds(format, line->SampleRate, data->Bytes())
                             : data->Seconds();
  Session.Console().Out(std::string(Command) + " " + File + ": " + FormatText(format) + ", playing time " +
                        PlayingTime(Milliseconds(seconds)));
  modem::voice::TPlayDataStream stream(*data);
  Session.Progress().ShowPlay(Command);
  int32_t result = Session.Modem().PlayVoiceStream(stream, *line);
  Session.Progress().End();
  if (!stream.Error().empty()) {
    Session.ReportFailure(Command, stream.Error());
    result = modem::mrFailed;
  }
  return result;
}

std::optional<TRecording> RecordVoice(TModemSession& Session, std::string_view Command,
                                      const std::string& File, rtl::UniqueFd Fd) {
  const std::optional<modem::voice::TLineFormat> line = Session.LineFormat(Command);
  if (!line) return std::nullopt;
  const TVoiceFormatInfo& format = modem::voice::FormatInfo(line->Format);
  const modem::voice::TFileKind kind = modem::voice::FileKindOf(File);
  const int32_t rate = format.FixedRate ? 0 : line->SampleRate;
  std::unique_ptr<modem::voice::TVoiceRecorder> recorder;
  try {
    recorder = Fd.IsOpen()
                   ? std::make_unique<modem::voice::TVoiceRecorder>(std::move(Fd), File, kind, format, rate)
                   : std::make_unique<modem::voice::TVoiceRecorder>(File, kind, format, rate);
  } catch (const modem::voice::EVoiceFileError& e) {
    Session.ReportFailure(Command, e.what());
    return std::nullopt;
  }
  Session.Console().Out(std::string(Command) + " " + File + ": " + FormatText(format));
  modem::voice::TRecorderStream stream(*recorder);
  Session.Progress().ShowRecord(Command, *line);
  TRecording recording;
  recording.Result = Session.Modem().RecordVoiceStream(stream, *line);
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
