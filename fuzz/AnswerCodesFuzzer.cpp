// fuzz_answer_codes: modem::AnswerToCode on an arbitrary answer line, and the identifier-map helpers
// on a map made from the input (one row per line, so that long inputs pass the row limit), each
// checked against a plain search of the rows with ASCII case ignored.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modem/support/AnswerCodes.h"
#include "modem/support/IdentMaps.h"
#include "platform/rtl/StringList.h"

namespace {

using modem::TIdentMap;
using modem::TIdentMapEntry;

constexpr int32_t kNoCode = -12345;  // neither an answer nor a user code

[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "fuzz_answer_codes: %s\n", What.c_str());
  std::abort();
}

// Folds A to Z alone, whatever the locale: 'R' (82) becomes 'r' (114), while bytes above 0x7F must
// match exactly.
bool SameAscii(std::string_view A, std::string_view B) {
  const auto lower = [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C + 32) : C; };
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [&](char X, char Y) { return lower(X) == lower(Y); });
}

// Rows past kMaxIdentMapRows must count as absent in the expected results too, or long inputs
// would report false failures.
TIdentMap Searched(TIdentMap Map) { return Map.first(std::min(Map.size(), modem::kMaxIdentMapRows)); }

// With duplicate names the first row wins.
std::optional<int32_t> ValueNamed(TIdentMap Map, std::string_view Name) {
  for (const TIdentMapEntry& row : Searched(Map))
    if (SameAscii(row.Name, Name)) return row.Value;
  return std::nullopt;
}

// The order of the branches is part of what is checked: an empty line comes before both maps, and
// a name in both takes its value from AnswerMap.
void CheckAnswer(std::string_view Line) {
  int32_t want = kNoCode;
  if (Line.empty())
    want = modem::acEmpty;
  else if (const auto answer = ValueNamed(modem::AnswerMap, Line))
    want = *answer;
  else if (const auto user = ValueNamed(modem::UserMap, Line))
    want = *user;
  // An unusual default tells "not found" apart from a line that really maps to acUnknown.
  if (modem::AnswerToCode(Line, kNoCode) != want)
    Fail("AnswerToCode(\"" + std::string(Line) + "\") is wrong");
  if (modem::AnswerToCode(Line) != (want == kNoCode ? modem::acUnknown : want))
    Fail("AnswerToCode(\"" + std::string(Line) + "\") without a default is wrong");
}

// Rows named by the lines of the input; values repeat so that searches by value meet duplicates.
std::vector<TIdentMapEntry> RowsOf(std::string_view Text) {
  std::vector<TIdentMapEntry> rows;
  // The <= gives even empty input one row, so the result is never empty; "a\n" gives the rows "a"
  // and "".
  for (size_t start = 0; start <= Text.size();) {
    const size_t end = std::min(Text.find('\n', start), Text.size());
    const std::string_view name = Text.substr(start, end - start);
    // Values run from -2 to 2 by length: "RING" and "BUSY" both get 2, an empty name -2. The names
    // are views, so Text must outlive the rows.
    rows.push_back({static_cast<int32_t>(name.size() % 5) - 2, name});
    start = end + 1;
  }
  return rows;
}

void CheckHelpers(TIdentMap Map, std::string_view Name) {
  if (modem::IdentToIntDef(Name, kNoCode, Map) != ValueNamed(Map, Name).value_or(kNoCode))
    Fail("IdentToIntDef(\"" + std::string(Name) + "\") is wrong");
  // The range goes one past the values of RowsOf at both ends, so that -3 and 3 must give the
  // default on its maps.
  for (int32_t value = -3; value <= 3; ++value) {
    std::string want = "none";
    for (const TIdentMapEntry& row : Searched(Map))
      if (row.Value == value) {
        want = std::string(row.Name);
        break;
      }
    if (modem::IntToIdentDef(value, "none", Map) != want)
      Fail("IntToIdentDef(" + std::to_string(value) + ") is wrong");
  }
  std::vector<std::string> seen;
  const int32_t count = modem::EnumIdentNames(Map, [&seen](std::string_view N) { seen.emplace_back(N); });
  rtl::TStringList list;
  // An entry already in the list shows that the names are appended, and shifts row i to index i +
  // 1 below.
  list.Add("before");
  const int32_t added = modem::EnumIdentNames(Map, list);
  const TIdentMap listed = Searched(Map);
  if (count != static_cast<int32_t>(listed.size()) || added != count || list.Count() != count + 1)
    Fail("EnumIdentNames counts " + std::to_string(count) + " and " + std::to_string(added) + " of " +
         std::to_string(listed.size()) + " rows");
  for (size_t i = 0; i < listed.size(); ++i)
    if (seen[i] != listed[i].Name || list[static_cast<int>(i) + 1] != listed[i].Name)
      Fail("EnumIdentNames lists row " + std::to_string(i) + " wrongly");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  CheckAnswer(text);
  const std::vector<TIdentMapEntry> rows = RowsOf(text);
  // The first line is the name of row 0, so this lookup has a match.
  CheckHelpers(rows, text.substr(0, text.find('\n')));
  // Once the input has more rows than the limit, the last name must not be found unless an earlier
  // row within the limit shares it.
  CheckHelpers(rows, rows.back().Name);
  CheckHelpers(modem::AnswerMap, text);
  return 0;
}
