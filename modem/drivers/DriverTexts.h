/*
 * Gives the drivers of modem::texts the wording of their debug reports, class names, and
 * compression and device names as compile-time string views. A driver passes a plain text on as it
 * stands, as TIS101 does with DebugMsg, or uses it as the format of DebugMsgFmt with the values
 * for its placeholders. The placeholders are a contract with the calling code: their number, order
 * and kind must change together with the calls. The views refer to string literals, so they stay
 * valid for the whole run and can be kept without copying.
 */
#pragma once
// The fixed report texts of the modem drivers. Texts with arguments are format strings.
#include <string_view>

#include "modem/engine/EngineTexts.h"

namespace modem::texts {

// The modem check uses the engine's NoModemName.

// An operation without a body: the class name and the operation.
inline constexpr std::string_view kAbstractOperation = "Abstract operation %s.%s called";

// TNoModem: the report of an operation it does not implement, with the operation's name.
inline constexpr std::string_view kNoModemCalled = "%s called";
// What it reports for Init and InitVoice, which a program may want to tell from other reports.
inline constexpr std::string_view kNoModemInit = "Init called";
// Both texts are what kNoModemCalled yields with the operation filled in: "%s called" with
// InitVoice reads "InitVoice called". Change the three together, or a program that compares
// reports with these constants no longer matches.
inline constexpr std::string_view kNoModemInitVoice = "InitVoice called";

// TNoModem's class texts.
inline constexpr std::string_view kNoModemDescription = "Serial Port";
inline constexpr std::string_view kNoModemShortName = "None";

// TIS101: class texts.
inline constexpr std::string_view kIS101Description = "IS-101 compatible modem";
// TIS101::ClassShortName returns this text, and the virtual ShortName takes it from there, so one
// change here reaches both.
inline constexpr std::string_view kIS101ShortName = "IS-101";

// TIS101: call control and waiting.
inline constexpr std::string_view kInvalidDtmfFormat = "Invalid DTMF command format params";
// The placeholder takes the operation, not the refused argument, so the control character itself
// stays out of the log. SwitchToDataFax gives "SwitchToDataFax: Control character in command
// argument refused".
inline constexpr std::string_view kControlCharRefused = "%s: Control character in command argument refused";
inline constexpr std::string_view kWaitLine = "Wait: %s";

// A modem that goes on after a stop request: each step of the escalation, the activity named.
inline constexpr std::string_view kModemDidNotStop = "The modem did not stop %s when asked: interrupting it";
// Unlike the first step, this one and the next take no argument, so they can be reported as they
// stand.
inline constexpr std::string_view kModemIgnoredInterrupt = "The modem ignored the interrupt: hanging up";
inline constexpr std::string_view kModemIgnoredHangUp = "The modem ignored the hang-up: dropping the line";
// This word and the next fit the placeholder of kModemDidNotStop: "The modem did not stop playing
// when asked: interrupting it". A replacement must still read well in the middle of that sentence.
inline constexpr std::string_view kPlayingActivity = "playing";
inline constexpr std::string_view kRecordingActivity = "recording";

// TIS101: DLE codes.
inline constexpr std::string_view kDleetxReceived = "<DLE> <ETX> received";
// DLE introduces a code within voice data, so a data byte with the value of DLE has to travel
// shielded. This text and the next report such data, not a modem event.
inline constexpr std::string_view kShieldedDle = "Shielded <DLE> received";
inline constexpr std::string_view kShieldedDledle = "Shielded <DLE> <DLE> received";
inline constexpr std::string_view kDtmfShieldingStart = "Start of DTMF shielding received";
inline constexpr std::string_view kDtmfShieldingEnd = "End of DTMF shielding received";
inline constexpr std::string_view kInvalidVoiceFormat = "Invalid voice format detected";
inline constexpr std::string_view kXonReceived = "XON received";
inline constexpr std::string_view kXoffReceived = "XOFF received";
inline constexpr std::string_view kLostData = "Lost data detected event";
inline constexpr std::string_view kBufferOverrun = "Buffer overrun";
inline constexpr std::string_view kBufferUnderrun = "Buffer underrun";
// The placeholder takes the code that followed the DLE. HandleDLE of TIS101 returns -1 for a code
// it does not know.
inline constexpr std::string_view kUnknownDleCode = "Unknown code <DLE> <%s>";

// TIS101: stream markers (level 5).
inline constexpr std::string_view kStartPlayingMark = "<START PLAYING>";
// The number is a count of bytes, not of samples or milliseconds: 256 gives "<VOICE DATA 256
// bytes>".
inline constexpr std::string_view kVoiceDataMark = "<VOICE DATA %d bytes>";
inline constexpr std::string_view kStopPlayingMark = "<STOP PLAYING>";
// Kept apart from kStopPlayingMark because a play can end in two ways: the data ran out, or a stop
// request cut it short.
inline constexpr std::string_view kInterruptPlayingMark = "<INTERRUPT PLAYING>";
inline constexpr std::string_view kStartRecordingMark = "<START RECORDING>";
inline constexpr std::string_view kStopRecordingMark = "<STOP RECORDING>";
// The same pair ends voice data in both directions: TIS101 sends it as StopPlayCmd, and the modem
// sends it to end a recording.
inline constexpr std::string_view kDleetxMark = "<DLE> <ETX>";

// TUSRobotics: class texts, and the names of its compression and device maps.
inline constexpr std::string_view kUsRoboticsDescription = "US Robotics";
// Equal to the description, so the text alone does not show which of the two a caller has used.
inline constexpr std::string_view kUsRoboticsShortName = "US Robotics";
inline constexpr std::string_view kUsrCompressionGsm = "GSM/USR 8 bits/sample";
// The bits per sample fix the data rate: at 8000 samples a second, 2 bits make 2000 bytes a
// second, 3 bits 3000 and 4 bits 4000.
inline constexpr std::string_view kUsrCompressionAdpcM2 = "ADPCM/USR 2 bits/sample";
inline constexpr std::string_view kUsrCompressionAdpcM3 = "ADPCM/USR 3 bits/sample";
inline constexpr std::string_view kUsrCompressionAdpcM4 = "ADPCM/USR 4 bits/sample";
inline constexpr std::string_view kUsrDeviceDialupLine = "Dialup Line";
inline constexpr std::string_view kUsrDeviceInternalMicrophone = "Internal Microphone";
inline constexpr std::string_view kUsrDeviceExternalSpeaker = "External Speaker";
inline constexpr std::string_view kUsrDeviceInternalSpeaker = "Internal Speaker";
inline constexpr std::string_view kUsrDeviceLocalHandset = "Local Handset";
inline constexpr std::string_view kUsrDeviceSpeakerphone = "Speakerphone";

// TUSRobotics: initialisation and settings.
inline constexpr std::string_view kUsrInitializing = "Initializing US Robotics voice modem";
inline constexpr std::string_view kUsrNoHardFlow = "Can't turn on hardware flow control";
inline constexpr std::string_view kUsrNoVerboseResults = "Can't set extendedd verbal result messages";
inline constexpr std::string_view kUsrInitializingVoice = "Initializing US Robotics voice params";
inline constexpr std::string_view kUsrNoDleResponses = "Can't set DLE responses";
// Reports success, where the neighbouring "Can't" texts report a setting that was not made.
inline constexpr std::string_view kUsrdleResponsesSet = "DLE reponses setup successful";
inline constexpr std::string_view kUsrNoSilencePeriod = "Can't set silence detection period";
inline constexpr std::string_view kUsrNoSilenceSensitivity = "Can't set silence detection sensitivity";
inline constexpr std::string_view kUsrNoSilenceDeletion = "Can't set silence deletion";
inline constexpr std::string_view kUsrNoTransmitGain = "Can't set transmit gain";
inline constexpr std::string_view kUsrNoReceiveGain = "Can't set receive gain";
inline constexpr std::string_view kUsrNoRingbackTimeouts = "Can't set ringback timeouts";
inline constexpr std::string_view kUsrNoBaudRate = "Can't select required modem/DTE baud rate";
inline constexpr std::string_view kUsrNoDeadmanTimer = "Can't sen deadman timer";
// Takes the rejected rate as an integer: 11025 gives "US Robotics: Illegal sample rate (11025)".
inline constexpr std::string_view kUsrIllegalSampleRate = "US Robotics: Illegal sample rate (%d)";
inline constexpr std::string_view kUsrIllegalCompression =
    "US Robotics: Illegal voice compression method (%d)";
inline constexpr std::string_view kUsrUnknownDevice = "US Robotics: Unknown output device (%d)";
// The code comes first and the modem's state second. Both placeholders are %s, so swapped
// arguments would still format but give a misleading line.
inline constexpr std::string_view kUsrIgnoringDle = "HandleDLE: Ignoring <DLE> <%s> because the modem is %s";
// This word and the next complete the sentence of kUsrIgnoringDle, as in "because the modem is
// PLAYING".
inline constexpr std::string_view kUsrPlaying = "PLAYING";
inline constexpr std::string_view kUsrRecording = "RECORDING";

// Commands answered with information lines (InfoLines.cpp).
inline constexpr std::string_view kQuerySent = "Query: '%s'";
inline constexpr std::string_view kQueryRefused = "%s: Modem returned ERROR";
// Takes the command first, then the number of lines read. The line limit keeps a modem that goes
// on sending from holding the query forever.
inline constexpr std::string_view kQueryEndless =
    "%s: the answer does not end in OK, given up after %d lines";

// Identification (ModemIdentity.cpp).
inline constexpr std::string_view kIdentifiedDriver = "Identified the modem's command set: %s";

// TV253: class texts, initialisation and settings.
inline constexpr std::string_view kV253Description = "V.253";
inline constexpr std::string_view kV253ShortName = "V.253";
inline constexpr std::string_view kV253Initializing = "Initializing V.253 voice modem";
// Word for word the same as kUsrNoHardFlow, as the two gain texts below match their US Robotics
// counterparts. Only the lines logged before it, such as kV253Initializing, show which driver is
// speaking.
inline constexpr std::string_view kV253NoHardFlow = "Can't turn on hardware flow control";
inline constexpr std::string_view kV253NoVerboseResults = "Can't set verbose result messages";
inline constexpr std::string_view kV253InitializingVoice = "Initializing V.253 voice params";
inline constexpr std::string_view kV253NoVoiceMode = "Can't switch to voice mode";
// Reported when the modem's list and the driver's own methods have nothing in common; it takes no
// arguments, so the list itself is not part of it.
inline constexpr std::string_view kV253NoMethods =
    "The modem lists no voice compression method this driver knows";
inline constexpr std::string_view kV253NoSilenceDetection = "Can't set silence detection";
inline constexpr std::string_view kV253NoTransmitGain = "Can't set transmit gain";
inline constexpr std::string_view kV253NoReceiveGain = "Can't set receive gain";
inline constexpr std::string_view kV253NoCallerId = "Can't turn on caller ID";
inline constexpr std::string_view kV253IllegalSampleRate = "V.253: Illegal sample rate (%d)";
inline constexpr std::string_view kV253IllegalCompression = "V.253: Illegal voice compression method (%d)";
// The US Robotics group has names for the internal microphone and other devices, but none for an
// external microphone.
inline constexpr std::string_view kV253DeviceExternalMicrophone = "External Microphone";
// Shows the device as a number, since a device that is unknown has no name to print.
inline constexpr std::string_view kV253UnknownDevice = "V.253: Unknown output device (%d)";

}  // namespace modem::texts
