/*
 * Turns caller ID lines into a TCallerId. ReadCallerIdLine first looks for a known field name; a
 * line without one, and the value of MESG, go through FromHex to ReadCallerIdMessage, which checks
 * length and checksum before it changes the result. Formatted lines fill one field each, so the
 * lines of one call must go into the same TCallerId, and a new call needs a fresh one. A binary
 * message instead replaces everything but Message. The functions keep no state between calls.
 */
#include "modem/support/CallerId.h"

#include <cstdint>

namespace modem {
namespace {

constexpr uint8_t kSingleMessage = 0x04;
constexpr uint8_t kMultipleMessage = 0x80;
// Parameters of a multiple data message.
constexpr uint8_t kDateTime = 0x01;
constexpr uint8_t kNumber = 0x02;
// Equal to kSingleMessage, but compared with a parameter's type byte, not with the first byte of a
// message, so the two do not clash.
constexpr uint8_t kNumberAbsent = 0x04;
constexpr uint8_t kName = 0x07;
constexpr uint8_t kNameAbsent = 0x08;

// Changes ASCII letters only, independent of the locale; toupper would be undefined for a negative
// char.
char Upper(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }

std::string Printable(std::string_view Text) {
  std::string kept;
  // Bytes from 0x80 up are dropped whether char is signed (they are negative, below 0x20) or
  // unsigned (they are above 0x7F).
  for (const char c : Text)
    if (c >= 0x20 && c < 0x7F) kept += c;
  return kept;
}

// The result is a view into Text and lives no longer than it does. A carriage return is cut at the
// end only.
std::string_view Trimmed(std::string_view Text) {
  while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
  while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\r')) Text.remove_suffix(1);
  return Text;
}

int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  const char u = Upper(C);
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// The bytes that hexadecimal text stands for (blanks between the pairs allowed), or nothing.
std::optional<std::string> FromHex(std::string_view Text) {
  std::string bytes;
  // The first digit of a pair, waiting for its second; -1 when none is waiting.
  int high = -1;
  for (const char c : Text) {
    if (c == ' ') continue;
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    if (high < 0) {
      high = digit;
    } else {
      // "4F" gives 4 * 16 + 15 = 79, the letter O.
      bytes += static_cast<char>(high * 16 + digit);
      high = -1;
    }
  }
  // A digit left waiting means an odd number of digits, which cannot be whole bytes.
  if (high >= 0 || bytes.empty()) return std::nullopt;
  return bytes;
}

// "O" and "P" in place of a number or a name.
char Absence(std::string_view Value) { return Value == "O" || Value == "P" ? Value[0] : 0; }

// A number or a name, or why it is missing.
void SetValue(std::string_view Value, std::string& Field, char& FieldAbsence) {
  // Set on each call, so a real number clears the reason left by an earlier "P". The match is
  // exact: a lower-case "p" is kept as text.
  FieldAbsence = Absence(Value);
  Field = FieldAbsence ? std::string() : Printable(Value);
}

void SetNumber(std::string_view Value, TCallerId& Id) { SetValue(Value, Id.Number, Id.NumberAbsence); }
void SetName(std::string_view Value, TCallerId& Id) { SetValue(Value, Id.Name, Id.NameAbsence); }

std::string ValueText(const std::string& Field, char FieldAbsence) {
  if (FieldAbsence == 'P') return "private";
  if (FieldAbsence == 'O') return "out of area";
  return Field;
}

// "MMDDHHMM"
void SetDateTime(std::string_view Value, TCallerId& Id) {
  const std::string kept = Printable(Value);
  // "12171405" splits into "1217" and "1405". The size test below keeps substr(4, 4) from throwing
  // on a value shorter than four characters.
  Id.Date = kept.substr(0, 4);
  Id.Time = kept.size() > 4 ? kept.substr(4, 4) : std::string();
}

// May have filled part of Id by the time it returns false, so the caller passes a scratch object.
bool ReadParameters(std::string_view Body, TCallerId& Id) {
  while (!Body.empty()) {
    if (Body.size() < 2) return false;
    const auto type = static_cast<uint8_t>(Body[0]);
    // Goes through uint8_t because a plain char may be signed, and a length from 128 up would turn
    // negative.
    const auto length = static_cast<uint8_t>(Body[1]);
    if (Body.size() < 2u + length) return false;
    const std::string_view value = Body.substr(2, length);
    switch (type) {
      case kDateTime:
        SetDateTime(value, Id);
        break;
      case kNumber:
        SetNumber(value, Id);
        break;
      case kNumberAbsent:
        Id.NumberAbsence = Absence(value);
        break;
      case kName:
        SetName(value, Id);
        break;
      case kNameAbsent:
        Id.NameAbsence = Absence(value);
        break;
      default:
        break;  // parameters this reader has no use for
    }
    // Steps over the two header bytes and the value, for unknown types too: a seven-digit number
    // takes 9 bytes. At least 2 bytes go each round, so the loop ends.
    Body.remove_prefix(2u + length);
  }
  return true;
}

// The field name of a formatted line and its value, or nothing.
std::optional<std::pair<std::string, std::string_view>> Field(std::string_view Line) {
  // Splits at the first equals sign; later ones stay in the value, so "NAME = A=B" gives "A=B".
  const std::size_t equals = Line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  std::string name;
  for (const char c : Trimmed(Line.substr(0, equals))) name += Upper(c);
  if (name != "DATE" && name != "TIME" && name != "NMBR" && name != "NAME" && name != "MESG")
    return std::nullopt;
  // The name is a copy, but the value is a view into Line, which must outlive the result.
  return std::pair{name, Trimmed(Line.substr(equals + 1))};
}

// A line of hexadecimal text alone that holds a message of the line.
bool IsMessageText(std::string_view Line) {
  TCallerId ignored;
  const std::optional<std::string> bytes = FromHex(Trimmed(Line));
  return bytes && ReadCallerIdMessage(*bytes, ignored);
}

}  // namespace

std::string TCallerId::NumberText() const { return ValueText(Number, NumberAbsence); }
std::string TCallerId::NameText() const { return ValueText(Name, NameAbsence); }

// A known field name is enough whatever its value, while bare hexadecimal text must also pass the
// checks of a message.
bool IsCallerIdLine(std::string_view Line) { return Field(Line) || IsMessageText(Line); }

bool ReadCallerIdMessage(std::string_view Bytes, TCallerId& Id) {
  if (Bytes.size() < 3) return false;
  const auto type = static_cast<uint8_t>(Bytes[0]);
  const auto length = static_cast<uint8_t>(Bytes[1]);
  // Type, length and checksum make the 3 bytes around the body. The size must match exactly, so
  // trailing bytes are refused as well as missing ones.
  if (Bytes.size() != 3u + length) return false;
  uint8_t sum = 0;
  // The sum wraps at 256 and includes the checksum byte: 80 00 80 adds up to 0x100, which leaves
  // 0.
  for (const char c : Bytes) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
  if (sum != 0) return false;
  const std::string_view body = Bytes.substr(2, length);
  // Filled in place of Id, so that a message refused halfway leaves the caller's data as it was.
  TCallerId read;
  if (type == kSingleMessage) {
    // Date and time take 8 bytes; with fewer, substr(8) would throw. Exactly 8 leaves an empty
    // number.
    if (body.size() < 8) return false;
    SetDateTime(body.substr(0, 8), read);
    SetNumber(body.substr(8), read);
  } else if (type != kMultipleMessage || !ReadParameters(body, read)) {
    return false;
  }
  // Carried over because the message has no such field and the assignment below overwrites the
  // whole of Id.
  read.Message = Id.Message;
  Id = read;
  return true;
}

bool ReadCallerIdLine(std::string_view Line, TCallerId& Id) {
  const auto field = Field(Line);
  if (!field) {
    const std::optional<std::string> bytes = FromHex(Trimmed(Line));
    return bytes && ReadCallerIdMessage(*bytes, Id);
  }
  const auto& [name, value] = *field;
  if (name == "DATE") {
    Id.Date = Printable(value);
  } else if (name == "TIME") {
    Id.Time = Printable(value);
  } else if (name == "NMBR") {
    SetNumber(value, Id);
  } else if (name == "NAME") {
    SetName(value, Id);
  } else {
    const std::optional<std::string> bytes = FromHex(value);
    // Only MESG gets here, as Field lets five names through. A failed read has not touched Id, so
    // the fallback changes Message alone.
    if (!bytes || !ReadCallerIdMessage(*bytes, Id)) Id.Message = Printable(value);
  }
  return true;
}

}  // namespace modem
