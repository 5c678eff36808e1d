/*
 * Gathers the engine's report wording as string_view constants over literals, which need no
 * allocation and no start-up code and, being inline, are one object each across the whole program;
 * whoever fills in a text must match the number, order and types of its placeholders.
 */
#pragma once
/// \file
/// The fixed report texts of the voice-modem engine. Texts with arguments are format strings.
#include <string_view>

namespace modem::texts {

///@{
/// Driver check.
inline constexpr std::string_view NoModemName = "%s: No modem name specified, unable to complete operation";
inline constexpr std::string_view NoDriver = "%s: No driver specified, unable to complete operation";
///@}

///@{
/// Port.
inline constexpr std::string_view PortErrorDetected = "Port error detected (%d)";
// The placeholder takes a reason in words, not an error number; TCustomCommPort::LastOpenError()
// holds such a text after a refused open.
inline constexpr std::string_view PortOpenFailed = "Could not open the modem port: %s";
///@}

///@{
/// Event queue and dispatch.
inline constexpr std::string_view EventQueueFull = "Event queue full, ignoring event";
// The event code comes first and the position second. Both are integers, so swapped arguments
// would still fit the placeholders and only the report would be wrong. By printf rules .4 pads the
// code with zeros to four hexadecimal digits, 0x2A giving $002a; the $ is plain text.
inline constexpr std::string_view QueuedEvent = "Queued event $%0.4x at position %d";
inline constexpr std::string_view UnqueuedEvent = "Unqueued event $%0.4x at position %d";
inline constexpr std::string_view CouldNotHandleEvent = "Could not handle event, something failed";
inline constexpr std::string_view GotEvent = "Got event $%0.4x with data <%s>";
// Takes the same arguments in the same order as GotEvent, so a change to the placeholders of one
// belongs in the other too.
inline constexpr std::string_view GotUnknownEvent = "Got unknown event $%0.4x with data <%s>";
///@}

///@{
/// Command exchange.
inline constexpr std::string_view CommandSent = "Command: '%s' -> '%s'";
inline constexpr std::string_view NoEcho = "Modem did not echo the command";
inline constexpr std::string_view ModemReturnedError = "Modem returned ERROR";
inline constexpr std::string_view InvalidAnswer = "Invalid modem answer";
inline constexpr std::string_view InvalidCommandFormat = "Invalid command format params";
///@}

///@{
/// Recovery.
inline constexpr std::string_view Recovering = "Bringing the modem back to command mode";
inline constexpr std::string_view NoAnswerToRecovery = "Modem does not answer AT, check its power and cable";
inline constexpr std::string_view WaitCancelled = "Waiting for the modem cancelled";
///@}

///@{
/// Data channel.
inline constexpr std::string_view ReadTimeOut = "TimeOut while reading data from modem";
inline constexpr std::string_view ReadFailed = "Could not read buffer from modem";
inline constexpr std::string_view WriteTimeOut = "TimeOut while writing buffer to modem";
inline constexpr std::string_view WriteFailed = "Could not write buffer to modem";
inline constexpr std::string_view ReadDLE = "Read: <DLE> <%s>";
// Takes text, not a number: the byte has to be put into readable form before it is filled in.
inline constexpr std::string_view UnexpectedByte = "Unexpected byte %s from voice modem";
inline constexpr std::string_view ReadLine = "Read: %s";
inline constexpr std::string_view WriteLine = "Write: %s";
inline constexpr std::string_view FlushLine = "Flush: %s";
///@}

///@{
/// Prefixes of the reports of application handlers that raised.
inline constexpr std::string_view ChangeStatePrefix = "ChangeState: ";
// The blank after the colon is part of this prefix and of the others in the group, so text
// appended to it needs no separator of its own.
inline constexpr std::string_view ProgressPrefix = "Progress: ";
inline constexpr std::string_view YieldPrefix = "Yield: ";
inline constexpr std::string_view WakePrefix = "Wake: ";
inline constexpr std::string_view HandleEventPrefix = "HandleEvent: ";
inline constexpr std::string_view TracePrefix = "Trace: ";
// Begins exactly as ReadLine and ReadDLE do, just as WritePrefix begins like WriteLine; in a log
// the start of the line alone does not tell a handler's failure from traced data.
inline constexpr std::string_view ReadPrefix = "Read: ";
inline constexpr std::string_view ReadCharPrefix = "ReadChar: ";
inline constexpr std::string_view ReadStringPrefix = "ReadString: ";
inline constexpr std::string_view WritePrefix = "Write: ";
inline constexpr std::string_view WriteCharPrefix = "WriteChar: ";
inline constexpr std::string_view WriteStrPrefix = "WriteStr: ";
inline constexpr std::string_view FlushCharPrefix = "FlushChar: ";
inline constexpr std::string_view FlushStringPrefix = "FlushString: ";
///@}

///@{
/// Directions of the byte trace.
inline constexpr std::string_view TraceRecv = "Recv";
// As long as TraceRecv, four characters, so text that follows either word starts in the same
// column.
inline constexpr std::string_view TraceSend = "Send";
///@}

///@{
/// Playing and recording files (VoiceFiles.cpp): the request and the system's reason; the recording.
inline constexpr std::string_view VoiceFileFailed = "%s: %s";
// Bytes come before milliseconds, for example "Recorded 16000 bytes (2000 ms) into a.wav"; both
// are integers, so a swap would go unnoticed until someone reads the report.
inline constexpr std::string_view RecordedFile = "Recorded %d bytes (%d ms) into %s";
///@}

}  // namespace modem::texts
