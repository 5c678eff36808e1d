#pragma once
/// \file
/// The control bytes of the modems' command sets: the line ends of commands and answers, the software
/// flow control characters and the DLE shielding of voice data and events. Header only and without
/// includes, so the simulator, which does not link the modem library, speaks with the same names.

namespace modem {

inline constexpr char ETX = 0x03;   ///< DLE ETX: the end of voice data
inline constexpr char LF = 0x0A;    ///< ends an answer line
inline constexpr char CR = 0x0D;    ///< ends a command line
inline constexpr char DLE = 0x10;   ///< shields a code in voice data; doubled when it is data
inline constexpr char XON = 0x11;   ///< DC1
inline constexpr char XOFF = 0x13;  ///< DC3
inline constexpr char CAN = 0x18;   ///< DLE CAN: a play aborted
inline constexpr char SUB = 0x1A;   ///< DLE SUB: two DLEs of recorded data

}  // namespace modem
