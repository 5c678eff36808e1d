#pragma once
// Playing a file to the line and recording the line into a file through the voice modem's PlayFile
// and RecordFile, with a progress bar; shared by play, record and the answering machine.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/vmodem/Session.h"

namespace vmodem {

struct TRecording {
  int32_t Result = 0;  // RecordFile's: 0, or -1 when the recording ended badly
  int64_t Bytes = 0;   // what the file holds, also after a failure
  int32_t Ms = 0;      // its playing time
};

// PlayFile's result: 0 played to the end, 0x4D00 stopped, -1.
int32_t PlayVoice(TSession& Session, std::string_view Command, const std::string& File);
// Nothing when the voice format could not be settled (reported); then the file is not touched.
std::optional<TRecording> RecordVoice(TSession& Session, std::string_view Command, const std::string& File);
// "12000 bytes, playing time 0:01.5".
std::string RecordingText(const TRecording& Recording);

}  // namespace vmodem
