#pragma once
// Times as the call log writes them ("2027-01-04 07:59:00", local time), read from what a user types.
#include <optional>
#include <string>
#include <string_view>

namespace calls {

// An ISO 8601 date, or date and time: "2027-01-04", "2027-01-04T07:59", "2027-01-04 07:59:30"
// ('T' or a blank between them), as the log's text ("2027-01-04", "2027-01-04 07:59", ...), which
// compares as the time does. Nothing for anything else, and for a date or time that does not exist
// (2026-13-45, 2027-02-29, 24:00).
std::optional<std::string> LogTimeFromIso(std::string_view Text);

}  // namespace calls
