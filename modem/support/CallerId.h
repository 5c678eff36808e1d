#pragma once
/// \file
/// Caller ID as modems report it between the first and the second ring, in one of two forms:
///  - formatted: one line per field, "DATE = 1217", "TIME=1405", "NMBR = 5551234", "NAME = JOHN DOE",
///    "MESG = ..."; a number or name of "O" is out of area, "P" private;
///  - unformatted: the message of the line as hexadecimal text, alone on its line or as the value of
///    "MESG": a single data message (type 04: date and time, then the number or "O"/"P") or a multiple
///    data message (type 80: parameters of type, length and value), each with its length and its
///    checksum (the sum of all bytes is 0 modulo 256).
/// Values keep printable ASCII only: a control character or an escape sequence from the line never
/// reaches a terminal, a log or a file name.
#include <optional>
#include <string>
#include <string_view>

namespace modem {

/// What caller ID told of a call.
struct TCallerId {
  std::string Date;     ///< "1217": month and day
  std::string Time;     ///< "1405": hours and minutes
  std::string Number;   ///< as the line gave it
  std::string Name;     ///< the caller's name, as the line gave it
  std::string Message;  ///< a formatted MESG that is no message of the line
  ///@{
  /// Why the number or the name is missing: 'O' out of area, 'P' private, or 0.
  char NumberAbsence = 0;
  char NameAbsence = 0;
  ///@}

  /// Whether the line told nothing of the call.
  bool Empty() const {
    return Date.empty() && Time.empty() && Number.empty() && Name.empty() && !NumberAbsence;
  }
  /// "5551234", "private", "out of area", or "" when nothing is known.
  std::string NumberText() const;
  /// The name, "private", "out of area", or "" when nothing is known.
  std::string NameText() const;
};

/// Whether the line is a caller ID line of either form.
bool IsCallerIdLine(std::string_view Line);
/// Takes one caller ID line into Id; false when the line is none.
bool ReadCallerIdLine(std::string_view Line, TCallerId& Id);
/// The message of the line (its bytes, not hexadecimal) into Id; false when its type, its lengths or
/// its checksum do not hold.
bool ReadCallerIdMessage(std::string_view Bytes, TCallerId& Id);

}  // namespace modem
