/*
 * Gives each modem operation a body that fails in one uniform way, so that a driver derived from
 * it overrides only what its modem can do. The operations ignore their arguments and pass a text
 * of their own to NotImplemented, which reports it, marks the error on the linked voice modem and
 * supplies the result. The report text is therefore the one thing that tells two failed operations
 * apart.
 */
#include "modem/drivers/NoModem.h"

#include "modem/drivers/texts.h"
#include "modem/engine/VoiceModem.h"
#include "platform/classes/Properties.h"

namespace modem {

// The static is built on the first call, and the parent's info is obtained through its own
// function, so neither depends on the order in which source files are initialised.
const classes::TClassInfo& TNoModem::StaticClassInfo() {
  static const classes::TClassInfo info{.Name = "TNoModem",
                                        .Parent = &TModemDriver::StaticClassInfo(),
                                        .Create = classes::props::Creator<TNoModem>};
  return info;
}

std::string TNoModem::ClassDescription() { return std::string(texts::NoModemDescription); }
std::string TNoModem::ClassShortName() { return std::string(texts::NoModemShortName); }

int32_t TNoModem::NotImplemented(std::string_view Text) {
  // LastError is set after the report, so code that runs during DebugMsg cannot replace it.
  DebugMsg(4, std::string(Text));
  if (TVoiceModem* modem = Modem()) modem->LastError = leNotImplemented;
  return mrFailed;
}

int32_t TNoModem::AnswerPhone() { return NotImplemented(texts::NoModemAnswerPhone); }
int32_t TNoModem::Beep(int32_t, int32_t) { return NotImplemented(texts::NoModemBeep); }
int32_t TNoModem::Dial(const std::string&) { return NotImplemented(texts::NoModemDial); }
int32_t TNoModem::HandleDLE(char) { return NotImplemented(texts::NoModemHandleDLE); }
// This is -1, not the -2 that leaves an event to the voice modem, so a driver that wants events
// passed on must override it.
int32_t TNoModem::HandleEvent(int32_t, TEventData&) { return NotImplemented(texts::NoModemHandleEvent); }
int32_t TNoModem::HangUp() { return NotImplemented(texts::NoModemHangUp); }
int32_t TNoModem::Init() { return NotImplemented(texts::NoModemInit); }
int32_t TNoModem::InitVoice() { return NotImplemented(texts::NoModemInitVoice); }
int32_t TNoModem::PlayDTMF(const std::string&) { return NotImplemented(texts::NoModemPlayDTMF); }
int32_t TNoModem::PlayStream(rtl::TStream&, int32_t) { return NotImplemented(texts::NoModemPlayStream); }
int32_t TNoModem::RecordStream(rtl::TStream&, int32_t) { return NotImplemented(texts::NoModemRecordStream); }
int32_t TNoModem::RestoreVoiceMode() { return NotImplemented(texts::NoModemRestoreVoiceMode); }
// The three arguments stay as the caller set them.
int32_t TNoModem::SetCompression(int32_t&, int32_t&, int32_t&) {
  return NotImplemented(texts::NoModemSetCompression);
}
int32_t TNoModem::SetDevice(int32_t) { return NotImplemented(texts::NoModemSetDevice); }
int32_t TNoModem::StartPlayStream() { return NotImplemented(texts::NoModemStartPlayStream); }
int32_t TNoModem::StartRecordStream() { return NotImplemented(texts::NoModemStartRecordStream); }
int32_t TNoModem::StopDialing() { return NotImplemented(texts::NoModemStopDialing); }
int32_t TNoModem::StopPlayStream() { return NotImplemented(texts::NoModemStopPlayStream); }
int32_t TNoModem::StopPlaying() { return NotImplemented(texts::NoModemStopPlaying); }
int32_t TNoModem::StopRecordStream() { return NotImplemented(texts::NoModemStopRecordStream); }
int32_t TNoModem::StopRecording() { return NotImplemented(texts::NoModemStopRecording); }
int32_t TNoModem::StopWaiting() { return NotImplemented(texts::NoModemStopWaiting); }
int32_t TNoModem::SwitchToDataFax(const std::string&) {
  return NotImplemented(texts::NoModemSwitchToDataFax);
}
int32_t TNoModem::VoiceModeOff() { return NotImplemented(texts::NoModemVoiceModeOff); }
int32_t TNoModem::VoiceModeOn() { return NotImplemented(texts::NoModemVoiceModeOn); }
// Returns without waiting, even for a TimeOut of 0, so a caller cannot use it to let time pass.
int32_t TNoModem::Wait(uint32_t) { return NotImplemented(texts::NoModemWait); }
int32_t TNoModem::WaitAnswer(const std::string&, uint32_t) {
  return NotImplemented(texts::NoModemWaitAnswer);
}

}  // namespace modem
