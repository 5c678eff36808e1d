#pragma once
/// \file
/// The closed sets of numbers the modem library hands to applications: every event code that a driver
/// or the engine queues, and every LastError value, each with its name. No other file defines one; a new
/// code is added here, to its name table in Codes.cpp, and nowhere else.
///
/// Event codes share the number range of the answer codes (modem/support/AnswerCodes.h) but are a
/// separate space: the event evBusy is 0x2001, the answer code of "BUSY" is 0x2000. Where the meaning of
/// a DLE code is the modem's own, the event is named after the code.
#include <cstdint>
#include <span>
#include <string_view>

namespace modem {

///@{
/// Event codes, with what produces them.
inline constexpr int32_t evDLEDollar = 0x2000;    ///< DLE $
inline constexpr int32_t evBusy = 0x2001;         ///< DLE b, DLE K; the dial answer BUSY
inline constexpr int32_t evDLEw = 0x2002;         ///< DLE w
inline constexpr int32_t evDialTone = 0x2003;     ///< DLE d, DLE i
inline constexpr int32_t evDataCalling = 0x2004;  ///< DLE e, DLE f
inline constexpr int32_t evAnswerTone = 0x2005;   ///< DLE a
inline constexpr int32_t evFaxCalling = 0x2006;   ///< DLE c, DLE m
inline constexpr int32_t evOnHook = 0x2007;       ///< DLE h, DLE p: a local or extension phone hung up
inline constexpr int32_t evOffHook = 0x2008;      ///< DLE H, DLE P (US Robotics: DLE t): one was picked up
inline constexpr int32_t evLoopBreak = 0x2009;    ///< DLE l: the loop current broke, the far end hung up
inline constexpr int32_t evDLEL = 0x200A;         ///< DLE L
inline constexpr int32_t evNoAnswer = 0x200B;     ///< the dial answer NO ANSWER
inline constexpr int32_t evNoDialTone = 0x200D;   ///< the dial answers NO DIALTONE, NO DIAL TONE
inline constexpr int32_t evSilence = 0x200E;      ///< DLE s
inline constexpr int32_t evRing = 0x200F;         ///< DLE R
inline constexpr int32_t evRingback = 0x2010;     ///< DLE r
inline constexpr int32_t evDTMF = 0x2011;         ///< a DTMF digit; the event's Data[0] holds it
inline constexpr int32_t evQuiet = 0x2012;        ///< DLE q
inline constexpr int32_t evDLEJ = 0x2013;         ///< DLE J
inline constexpr int32_t evDLEt = 0x2014;         ///< DLE t (IS-101)
inline constexpr int32_t evDLEV = 0x2015;         ///< DLE V, DLE v
inline constexpr int32_t evTimeLimit = 0x2021;    ///< a dial, play, record or wait reached its time limit
inline constexpr int32_t evPortError = 0x4005;    ///< the port reported a line error (PortError)
inline constexpr int32_t evStopRequest = 0x4009;  ///< whoever wants the current activity stopped
///@}

///@{
/// LastError values.
inline constexpr int32_t leNone = 0;
inline constexpr int32_t leNotImplemented = 1;
inline constexpr int32_t leTimeOut = 2;
inline constexpr int32_t leEventFailed = 4;
inline constexpr int32_t leQueueFull = 5;
inline constexpr int32_t leQueueEmpty = 6;
inline constexpr int32_t leSlotBeingWritten = 7;
inline constexpr int32_t leNoDriver = 10;
inline constexpr int32_t leNoModemName = 11;
inline constexpr int32_t lePortRefused = 13;
inline constexpr int32_t leUnexpectedAnswer = 16;
inline constexpr int32_t leFormat = 17;
inline constexpr int32_t leIllegalCompression = 18;
inline constexpr int32_t leUnknownDevice = 19;
inline constexpr int32_t leCancelled = 20;   ///< the application gave the wait up (WaitsCancelled)
inline constexpr int32_t leNotStopped = 21;  ///< the modem went on after its stop request (line dropped)
///@}

/// A code with its name.
struct TCodeName {
  int32_t Code;           ///< the number
  std::string_view Name;  ///< what it means, in words
};

///@{
/// Every code of each set with its name, in ascending order.
std::span<const TCodeName> EventCodes();
std::span<const TCodeName> LastErrorCodes();
///@}

///@{
/// The name of a code ("busy", "the event queue is full"); empty for a number outside the set.
std::string_view EventName(int32_t Event);
std::string_view LastErrorName(int32_t LastError);
///@}

}  // namespace modem
