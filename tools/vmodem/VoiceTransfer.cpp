#include "tools/vmodem/VoiceTransfer.h"

#include <filesystem>
#include <system_error>

#include "platform/rtl/Numbers.h"
#include "tools/vmodem/ProgressBar.h"

namespace vmodem {

int32_t PlayVoice(TSession& Session, std::string_view Command, const std::string& File) {
  Session.ShowPlayProgress(Command);
  const int32_t result = Session.Modem().PlayFile(File);
  Session.EndProgress();
  return result;
}

std::optional<TRecording> RecordVoice(TSession& Session, std::string_view Command, const std::string& File) {
  // RecordFile settles the same format again; asking first tells the playing time of the data.
  const std::optional<TVoiceFormat> format = Session.ProfileVoiceFormat(Command);
  if (!format) return std::nullopt;
  Session.ShowRecordProgress(Command, *format);
  TRecording recording;
  recording.Result = Session.Modem().RecordFile(File);
  Session.EndProgress();
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(File, error);
  recording.Bytes = error ? 0 : static_cast<int64_t>(bytes);
  const int32_t counted = static_cast<int32_t>(std::min<int64_t>(recording.Bytes, INT32_MAX));
  recording.Ms = Session.Modem().DataLengthToTime(format->Compression, format->SampleRate,
                                                  format->BitsPerSample, counted);
  return recording;
}

std::string RecordingText(const TRecording& Recording) {
  return rtl::IntToStr(Recording.Bytes) + " bytes, playing time " + PlayingTime(Recording.Ms);
}

}  // namespace vmodem
