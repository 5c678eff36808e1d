#pragma once
// The fixed report texts of the modem drivers. Texts with arguments are format strings.
#include <string_view>

#include "modem/engine/texts.h"

namespace modem::texts {

// The modem check uses the engine's NoModemName.

// An operation without a body: the class name and the operation.
inline constexpr std::string_view AbstractOperation = "Abstract operation %s.%s called";

// TNoModem: one report per operation it does not implement.
inline constexpr std::string_view NoModemAnswerPhone = "AnswerPhone called";
inline constexpr std::string_view NoModemBeep = "Beep called";
inline constexpr std::string_view NoModemDial = "Dial called";
inline constexpr std::string_view NoModemHandleDLE = "HandleDLE called";
inline constexpr std::string_view NoModemHandleEvent = "HandleEvent called";
inline constexpr std::string_view NoModemHangUp = "HangUp called";
inline constexpr std::string_view NoModemInit = "Init called";
inline constexpr std::string_view NoModemInitVoice = "InitVoice called";
inline constexpr std::string_view NoModemPlayDTMF = "PlayDTMF called";
inline constexpr std::string_view NoModemPlayStream = "PlayStream called";
inline constexpr std::string_view NoModemRecordStream = "RecordStream called";
inline constexpr std::string_view NoModemRestoreVoiceMode = "RestoreVoiceMode called";
inline constexpr std::string_view NoModemSetCompression = "SetCompression called";
inline constexpr std::string_view NoModemSetDevice = "SetDevice called";
inline constexpr std::string_view NoModemStartPlayStream = "StartPlayStream called";
inline constexpr std::string_view NoModemStartRecordStream = "StartRecordStream called";
inline constexpr std::string_view NoModemStopDialing = "StopDialing called";
inline constexpr std::string_view NoModemStopPlayStream = "StopPlayStream called";
inline constexpr std::string_view NoModemStopPlaying = "StopPlaying called";
inline constexpr std::string_view NoModemStopRecordStream = "StopRecordStream called";
inline constexpr std::string_view NoModemStopRecording = "StopRecording called";
inline constexpr std::string_view NoModemStopWaiting = "StopWaiting called";
inline constexpr std::string_view NoModemSwitchToDataFax = "SwitchToDataFax called";
inline constexpr std::string_view NoModemVoiceModeOff = "VoiceModeOff called";
inline constexpr std::string_view NoModemVoiceModeOn = "VoiceModeOn called";
inline constexpr std::string_view NoModemWait = "Wait called";
inline constexpr std::string_view NoModemWaitAnswer = "WaitAnswer called";

// TNoModem's class texts.
inline constexpr std::string_view NoModemDescription = "Serial Port";
inline constexpr std::string_view NoModemShortName = "None";

}  // namespace modem::texts
