#pragma once
/// \file
/// The fixed report texts of the voice-modem engine. Texts with arguments are format strings.
#include <string_view>

namespace modem::texts {

///@{
/// Driver check.
inline constexpr std::string_view kNoModemName = "%s: No modem name specified, unable to complete operation";
inline constexpr std::string_view kNoDriver = "%s: No driver specified, unable to complete operation";
///@}

///@{
/// Port.
inline constexpr std::string_view kPortErrorDetected = "Port error detected (%d)";
inline constexpr std::string_view kPortOpenFailed = "Could not open the modem port: %s";
///@}

///@{
/// Event queue and dispatch.
inline constexpr std::string_view kEventQueueFull = "Event queue full, ignoring event";
inline constexpr std::string_view kQueuedEvent = "Queued event $%0.4x at position %d";
inline constexpr std::string_view kUnqueuedEvent = "Unqueued event $%0.4x at position %d";
inline constexpr std::string_view kCouldNotHandleEvent = "Could not handle event, something failed";
inline constexpr std::string_view kGotEvent = "Got event $%0.4x with data <%s>";
inline constexpr std::string_view kGotUnknownEvent = "Got unknown event $%0.4x with data <%s>";
///@}

///@{
/// Command exchange.
inline constexpr std::string_view kCommandSent = "Command: '%s' -> '%s'";
inline constexpr std::string_view kNoEcho = "Modem did not echo the command";
inline constexpr std::string_view kModemReturnedError = "Modem returned ERROR";
inline constexpr std::string_view kInvalidAnswer = "Invalid modem answer";
inline constexpr std::string_view kInvalidCommandFormat = "Invalid command format params";
///@}

///@{
/// Recovery.
inline constexpr std::string_view kRecovering = "Bringing the modem back to command mode";
inline constexpr std::string_view kNoAnswerToRecovery = "Modem does not answer AT, check its power and cable";
inline constexpr std::string_view kWaitCancelled = "Waiting for the modem cancelled";
///@}

///@{
/// Data channel.
inline constexpr std::string_view kReadTimeOut = "TimeOut while reading data from modem";
inline constexpr std::string_view kReadFailed = "Could not read buffer from modem";
inline constexpr std::string_view kWriteTimeOut = "TimeOut while writing buffer to modem";
inline constexpr std::string_view kWriteFailed = "Could not write buffer to modem";
inline constexpr std::string_view kReadDle = "Read: <DLE> <%s>";
inline constexpr std::string_view kUnexpectedByte = "Unexpected byte %s from voice modem";
inline constexpr std::string_view kReadLine = "Read: %s";
inline constexpr std::string_view kWriteLine = "Write: %s";
inline constexpr std::string_view kFlushLine = "Flush: %s";
///@}

///@{
/// Prefixes of the reports of application handlers that raised.
inline constexpr std::string_view kChangeStatePrefix = "ChangeState: ";
inline constexpr std::string_view kProgressPrefix = "Progress: ";
inline constexpr std::string_view kYieldPrefix = "Yield: ";
inline constexpr std::string_view kWakePrefix = "Wake: ";
inline constexpr std::string_view kHandleEventPrefix = "HandleEvent: ";
inline constexpr std::string_view kTracePrefix = "Trace: ";
inline constexpr std::string_view kReadPrefix = "Read: ";
inline constexpr std::string_view kReadCharPrefix = "ReadChar: ";
inline constexpr std::string_view kReadStringPrefix = "ReadString: ";
inline constexpr std::string_view kWritePrefix = "Write: ";
inline constexpr std::string_view kWriteCharPrefix = "WriteChar: ";
inline constexpr std::string_view kWriteStrPrefix = "WriteStr: ";
inline constexpr std::string_view kFlushCharPrefix = "FlushChar: ";
inline constexpr std::string_view kFlushStringPrefix = "FlushString: ";
///@}

///@{
/// Directions of the byte trace.
inline constexpr std::string_view kTraceRecv = "Recv";
inline constexpr std::string_view kTraceSend = "Send";
///@}

///@{
/// Playing and recording files (VoiceFiles.cpp): the request and the system's reason; the recording.
inline constexpr std::string_view kVoiceFileFailed = "%s: %s";
inline constexpr std::string_view kRecordedFile = "Recorded %d bytes (%d ms) into %s";
///@}

}  // namespace modem::texts
