#pragma once
// Playing a file to the line and recording the line into a file through the voice modem, with a
// progress bar; shared by play, record and the answering machine. Files go by their extension: a WAV is
// converted to and from the modem's voice format, an RMD names its format, anything else is the
// modem's bytes as they are.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "modem/voice/VoiceFormat.h"
#include "platform/rtl/UniqueFd.h"
#include "session/ModemSession.h"

namespace session {

using TRecording = calls::TRecording;

// The voice modem's result: 0 played to the end, 0x4D00 stopped, -1 (also for a file that cannot be
// read or converted, reported).
int32_t PlayVoice(TModemSession& Session, std::string_view Command, const std::string& File);
// Records into File, synced at the end. Fd is the file already created under that name, or none: then
// File is created, and a file of that name stays as it is until the recording holds data. Nothing when
// the voice format could not be settled or the file not created (reported).
std::optional<TRecording> RecordVoice(TModemSession& Session, std::string_view Command,
                                      const std::string& File, rtl::UniqueFd Fd = {});
// "12000 bytes, playing time 0:01.5".
std::string RecordingText(const TRecording& Recording);

}  // namespace session
