#pragma once
// The fixed report texts of the modem drivers. Texts with arguments are format strings.
#include <string_view>

#include "modem/engine/texts.h"

namespace modem::texts {

// The modem check uses the engine's NoModemName.

// An operation without a body: the class name and the operation.
inline constexpr std::string_view AbstractOperation = "Abstract operation %s.%s called";

// TNoModem: the report of an operation it does not implement, with the operation's name.
inline constexpr std::string_view NoModemCalled = "%s called";
// What it reports for Init and InitVoice, which a program may want to tell from other reports.
inline constexpr std::string_view NoModemInit = "Init called";
inline constexpr std::string_view NoModemInitVoice = "InitVoice called";

// TNoModem's class texts.
inline constexpr std::string_view NoModemDescription = "Serial Port";
// A display value like any other short name, not an empty text that would mean no driver.
inline constexpr std::string_view NoModemShortName = "None";

// TIS101: class texts.
inline constexpr std::string_view IS101Description = "IS-101 compatible modem";
inline constexpr std::string_view IS101ShortName = "IS-101";

// TIS101: call control and waiting.
inline constexpr std::string_view InvalidDTMFFormat = "Invalid DTMF command format params";
// A carriage return ends an AT command line, so a control character inside an argument could cut
// the command in two. The placeholder fills the prefix before the colon.
inline constexpr std::string_view ControlCharRefused = "%s: Control character in command argument refused";
inline constexpr std::string_view WaitLine = "Wait: %s";

// A modem that goes on after a stop request: each step of the escalation, the activity named.
inline constexpr std::string_view ModemDidNotStop = "The modem did not stop %s when asked: interrupting it";
inline constexpr std::string_view ModemIgnoredInterrupt = "The modem ignored the interrupt: hanging up";
inline constexpr std::string_view ModemIgnoredHangUp = "The modem ignored the hang-up: dropping the line";
inline constexpr std::string_view PlayingActivity = "playing";
inline constexpr std::string_view RecordingActivity = "recording";

// TIS101: DLE codes.
inline constexpr std::string_view DLEETXReceived = "<DLE> <ETX> received";
// DLE introduces a code within voice data, so a DLE that belongs to the data has to arrive in
// escaped form; this text and the next report such forms.
inline constexpr std::string_view ShieldedDLE = "Shielded <DLE> received";
inline constexpr std::string_view ShieldedDLEDLE = "Shielded <DLE> <DLE> received";
// Start and end are separate reports, so a trace shows which codes arrived between them.
inline constexpr std::string_view DTMFShieldingStart = "Start of DTMF shielding received";
inline constexpr std::string_view DTMFShieldingEnd = "End of DTMF shielding received";
inline constexpr std::string_view InvalidVoiceFormat = "Invalid voice format detected";
inline constexpr std::string_view XONReceived = "XON received";
inline constexpr std::string_view XOFFReceived = "XOFF received";
inline constexpr std::string_view LostData = "Lost data detected event";
// Overrun means data came in faster than it was taken out; underrun, the next text, means the
// sender ran out of data to play.
inline constexpr std::string_view BufferOverrun = "Buffer overrun";
inline constexpr std::string_view BufferUnderrun = "Buffer underrun";
// The placeholder is %s, so the code has to be passed as text and not as a number.
inline constexpr std::string_view UnknownDLECode = "Unknown code <DLE> <%s>";

// TIS101: stream markers (level 5).
inline constexpr std::string_view StartPlayingMark = "<START PLAYING>";
// The only stream marker with an argument, the byte count: 512 bytes read as <VOICE DATA 512
// bytes>.
inline constexpr std::string_view VoiceDataMark = "<VOICE DATA %d bytes>";
inline constexpr std::string_view StopPlayingMark = "<STOP PLAYING>";
inline constexpr std::string_view InterruptPlayingMark = "<INTERRUPT PLAYING>";
inline constexpr std::string_view StartRecordingMark = "<START RECORDING>";
inline constexpr std::string_view StopRecordingMark = "<STOP RECORDING>";
inline constexpr std::string_view DLEETXMark = "<DLE> <ETX>";

// TUSRobotics: class texts, and the names of its compression and device maps.
inline constexpr std::string_view USRoboticsDescription = "US Robotics";
inline constexpr std::string_view USRoboticsShortName = "US Robotics";
inline constexpr std::string_view USRCompressionGSM = "GSM/USR 8 bits/sample";
inline constexpr std::string_view USRCompressionADPCM2 = "ADPCM/USR 2 bits/sample";
inline constexpr std::string_view USRCompressionADPCM3 = "ADPCM/USR 3 bits/sample";
inline constexpr std::string_view USRCompressionADPCM4 = "ADPCM/USR 4 bits/sample";
// Shared with TV253, whose DeviceRows uses this name and the five after it, so new wording here
// also changes that driver's device map.
inline constexpr std::string_view USRDeviceDialupLine = "Dialup Line";
inline constexpr std::string_view USRDeviceInternalMicrophone = "Internal Microphone";
inline constexpr std::string_view USRDeviceExternalSpeaker = "External Speaker";
inline constexpr std::string_view USRDeviceInternalSpeaker = "Internal Speaker";
inline constexpr std::string_view USRDeviceLocalHandset = "Local Handset";
inline constexpr std::string_view USRDeviceSpeakerphone = "Speakerphone";

// TUSRobotics: initialisation and settings.
inline constexpr std::string_view USRInitializing = "Initializing US Robotics voice modem";
// Worded like V253NoHardFlow but a constant of its own, so one driver's report can change without
// touching the other's.
inline constexpr std::string_view USRNoHardFlow = "Can't turn on hardware flow control";
inline constexpr std::string_view USRNoVerboseResults = "Can't set extendedd verbal result messages";
inline constexpr std::string_view USRInitializingVoice = "Initializing US Robotics voice params";
inline constexpr std::string_view USRNoDLEResponses = "Can't set DLE responses";
inline constexpr std::string_view USRDLEResponsesSet = "DLE reponses setup successful";
inline constexpr std::string_view USRNoSilencePeriod = "Can't set silence detection period";
inline constexpr std::string_view USRNoSilenceSensitivity = "Can't set silence detection sensitivity";
inline constexpr std::string_view USRNoSilenceDeletion = "Can't set silence deletion";
inline constexpr std::string_view USRNoTransmitGain = "Can't set transmit gain";
inline constexpr std::string_view USRNoReceiveGain = "Can't set receive gain";
inline constexpr std::string_view USRNoRingbackTimeouts = "Can't set ringback timeouts";
inline constexpr std::string_view USRNoBaudRate = "Can't select required modem/DTE baud rate";
inline constexpr std::string_view USRNoDeadmanTimer = "Can't sen deadman timer";
// The placeholder takes the refused number itself, as in the two texts that follow.
inline constexpr std::string_view USRIllegalSampleRate = "US Robotics: Illegal sample rate (%d)";
inline constexpr std::string_view USRIllegalCompression =
    "US Robotics: Illegal voice compression method (%d)";
inline constexpr std::string_view USRUnknownDevice = "US Robotics: Unknown output device (%d)";
// Takes two texts in this order: the code that followed DLE, then what the modem is doing.
// USRPlaying and USRRecording are written to fit the second place.
inline constexpr std::string_view USRIgnoringDLE = "HandleDLE: Ignoring <DLE> <%s> because the modem is %s";
inline constexpr std::string_view USRPlaying = "PLAYING";
inline constexpr std::string_view USRRecording = "RECORDING";

// Commands answered with information lines (InfoLines.cpp).
inline constexpr std::string_view QuerySent = "Query: '%s'";
inline constexpr std::string_view QueryRefused = "%s: Modem returned ERROR";
inline constexpr std::string_view QueryEndless = "%s: the answer does not end in OK, given up after %d lines";

// Identification (ModemIdentity.cpp).
inline constexpr std::string_view IdentifiedDriver = "Identified the modem's command set: %s";

// TV253: class texts, initialisation and settings.
inline constexpr std::string_view V253Description = "V.253";
// Equal to V253Description, but ClassShortName returns this one and ClassDescription the other.
// The registry entry goes by the description.
inline constexpr std::string_view V253ShortName = "V.253";
inline constexpr std::string_view V253Initializing = "Initializing V.253 voice modem";
// After this report or the next one, Init gives up and returns mrFailed.
inline constexpr std::string_view V253NoHardFlow = "Can't turn on hardware flow control";
inline constexpr std::string_view V253NoVerboseResults = "Can't set verbose result messages";
inline constexpr std::string_view V253InitializingVoice = "Initializing V.253 voice params";
// Ends the voice setup early: TV253::InitVoice sends none of its later commands, though it still
// returns mrOk.
inline constexpr std::string_view V253NoVoiceMode = "Can't switch to voice mode";
// Covers two cases that DiscoverMethods does not tell apart: the query itself failed, or none of
// the listed lines could be matched to a format.
inline constexpr std::string_view V253NoMethods =
    "The modem lists no voice compression method this driver knows";
// This report and the three after it do not stop InitVoice; the next setting is still sent.
inline constexpr std::string_view V253NoSilenceDetection = "Can't set silence detection";
inline constexpr std::string_view V253NoTransmitGain = "Can't set transmit gain";
inline constexpr std::string_view V253NoReceiveGain = "Can't set receive gain";
inline constexpr std::string_view V253NoCallerId = "Can't turn on caller ID";
// Shows the rate after defaults are applied: a caller that passed 0 reads 8000 here if the modem
// does not list that rate. LastError is not set alongside it.
inline constexpr std::string_view V253IllegalSampleRate = "V.253: Illegal sample rate (%d)";
// Shows the number after defaults are applied, so a caller that passed 0 reads 8, the number of
// linear8u. SetCompression also sets LastError to leIllegalCompression.
inline constexpr std::string_view V253IllegalCompression = "V.253: Illegal voice compression method (%d)";
// The one name in TV253's DeviceRows that is not borrowed from the US Robotics texts.
inline constexpr std::string_view V253DeviceExternalMicrophone = "External Microphone";
// The number is the one the caller passed, not an AT+VLS number: SetDevice(9) reports (9). The
// wording says output, but a refused number of any kind ends up here.
inline constexpr std::string_view V253UnknownDevice = "V.253: Unknown output device (%d)";

}  // namespace modem::texts
