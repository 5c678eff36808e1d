#pragma once
/// \file
/// Answer codes: what a modem answer line means, as a 32-bit code.
///   0x1000 + i       the line matched alternative i of an expected-answer list
///   0x2000 .. 0x2012 a known modem answer (0x2002 is the empty line)
///   0x4000           an unrecognised line, or a failed exchange
/// An answer code and an event code with the same number mean different things.
#include <cstdint>
#include <string_view>

#include "modem/support/IdentMaps.h"

namespace modem {

inline constexpr int32_t acUser = 0x1000;        ///< first alternative; any alternative sets this bit
inline constexpr int32_t acBusy = 0x2000;        ///< "BUSY"
inline constexpr int32_t acConnect = 0x2001;     ///< "CONNECT"
inline constexpr int32_t acEmpty = 0x2002;       ///< the empty line
inline constexpr int32_t acError = 0x2003;       ///< "ERROR"
inline constexpr int32_t acFax = 0x2004;         ///< "FAX"
inline constexpr int32_t acFaxConnect = 0x2005;  ///< "+FCON"
inline constexpr int32_t acFaxCo = 0x2006;       ///< "+FCO"
inline constexpr int32_t acNoAnswer = 0x2007;    ///< "NO ANSWER"
inline constexpr int32_t acNoCarrier = 0x2008;   ///< "NO CARRIER"
inline constexpr int32_t acNoDialTone = 0x2009;  ///< "NO DIALTONE", "NO DIAL TONE"
inline constexpr int32_t acOk = 0x200A;          ///< "OK"
inline constexpr int32_t acRinging = 0x200B;     ///< "RINGING"
inline constexpr int32_t acRing1 = 0x200C;       ///< "RING1", "RING 1", "RING A" (distinctive ring 1)
inline constexpr int32_t acRing2 = 0x200D;       ///< "RING2", "RING 2", "RING B"
inline constexpr int32_t acRing3 = 0x200E;       ///< "RING3", "RING 3", "RING C"
inline constexpr int32_t acRing4 = 0x200F;       ///< "RING4", "RING 4", "RING D"
inline constexpr int32_t acRing5 = 0x2010;       ///< "RING5", "RING 5", "RING E"
inline constexpr int32_t acRing = 0x2011;        ///< "RING"
inline constexpr int32_t acVoice = 0x2012;       ///< "VCON", "#VCON", "VOICE"
inline constexpr int32_t acUnknown = 0x4000;     ///< an unrecognised line, or a failed exchange

///@{
/// The modem's known answers (31 rows; several spellings share a code, none spells acEmpty) and
/// the names of the first 16 alternatives, "VM_USER" and "VM_USER_2" to "VM_USER_16".
extern const TIdentMap AnswerMap;
extern const TIdentMap UserMap;
///@}

/// The code of a whole answer line: acEmpty for an empty line, else its value in the answer map,
/// else in the user map (names compare without ASCII case), else Default.
int32_t AnswerToCode(std::string_view Answer, int32_t Default);
int32_t AnswerToCode(std::string_view Answer);  ///< Default acUnknown

}  // namespace modem
