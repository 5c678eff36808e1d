#pragma once
// How the form writer spells values in the text format.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace classes {

// A string as one or more literals, to be joined with '+': a piece ends after a line feed or at 64
// bytes. Bytes from 32 to 126 go inside quotes (a quote doubled), all others as #nn.
std::vector<std::string> StringLiterals(std::string_view Value);
// Upper-case hex digits, at most 64 a line; no line for no bytes.
std::vector<std::string> HexLines(std::span<const uint8_t> Bytes);
// Decimal within the 32-bit signed range; above it, up to the unsigned 32-bit maximum, the $hex
// pattern that reads back as the same 32 bits; nothing beyond.
std::optional<std::string> IntegerLiteral(int64_t Value);

}  // namespace classes
