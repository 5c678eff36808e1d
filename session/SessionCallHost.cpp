#include "session/SessionCallHost.h"

#include <utility>

#include "session/VoiceTransfer.h"

namespace session {

bool TSessionCallHost::StopRequested() const { return session_.StopRequested(); }

void TSessionCallHost::Warn(std::string_view Line) { session_.Console().Err("vmodem: " + std::string(Line)); }

int32_t TSessionCallHost::Play(std::string_view Step, const std::string& File) {
  return PlayVoice(session_, Step, File);
}

std::optional<calls::TRecording> TSessionCallHost::Record(std::string_view Step, const std::string& File,
                                                          rtl::UniqueFd Fd) {
  return RecordVoice(session_, Step, File, std::move(Fd));
}

std::string TSessionCallHost::RecordingText(const calls::TRecording& Recording) const {
  return session::RecordingText(Recording);
}

}  // namespace session
