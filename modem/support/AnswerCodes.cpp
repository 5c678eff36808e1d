#include "modem/support/AnswerCodes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "platform/rtl/Text.h"

namespace modem {

namespace {

constexpr TIdentMapEntry kAnswerRows[] = {
    {acBusy, "BUSY"},
    {acConnect, "CONNECT"},
    {acError, "ERROR"},
    {acFax, "FAX"},
    {acFaxConnect, "+FCON"},
    {acFaxCo, "+FCO"},
    {acNoAnswer, "NO ANSWER"},
    {acNoCarrier, "NO CARRIER"},
    {acNoDialTone, "NO DIALTONE"},
    {acNoDialTone, "NO DIAL TONE"},
    {acOk, "OK"},
    {acRinging, "RINGING"},
    {acRing1, "RING1"},
    {acRing2, "RING2"},
    {acRing3, "RING3"},
    {acRing4, "RING4"},
    {acRing5, "RING5"},
    {acRing1, "RING 1"},
    {acRing2, "RING 2"},
    {acRing3, "RING 3"},
    {acRing4, "RING 4"},
    {acRing5, "RING 5"},
    {acRing1, "RING A"},
    {acRing2, "RING B"},
    {acRing3, "RING C"},
    {acRing4, "RING D"},
    {acRing5, "RING E"},
    {acRing, "RING"},
    {acVoice, "VCON"},
    {acVoice, "#VCON"},
    {acVoice, "VOICE"},
};

constexpr TIdentMapEntry kUserRows[] = {
    {acUser + 0, "VM_USER"},     {acUser + 1, "VM_USER_2"},   {acUser + 2, "VM_USER_3"},
    {acUser + 3, "VM_USER_4"},   {acUser + 4, "VM_USER_5"},   {acUser + 5, "VM_USER_6"},
    {acUser + 6, "VM_USER_7"},   {acUser + 7, "VM_USER_8"},   {acUser + 8, "VM_USER_9"},
    {acUser + 9, "VM_USER_10"},  {acUser + 10, "VM_USER_11"}, {acUser + 11, "VM_USER_12"},
    {acUser + 12, "VM_USER_13"}, {acUser + 13, "VM_USER_14"}, {acUser + 14, "VM_USER_15"},
    {acUser + 15, "VM_USER_16"},
};

static_assert(std::size(kAnswerRows) == 31 && std::size(kUserRows) == 16);

// Every answer line the modem sends is looked up, most of them in vain (caller ID lines, echoes): the
// names' lengths and first letters (either case) turn most of those away before any row is compared.
struct TNameShapes {
  uint32_t Lengths = 0;  // bit n: a name of n characters
  std::array<uint64_t, 4> Firsts{};

  constexpr void Add(std::string_view Name) {
    Lengths |= 1u << Name.size();
    const auto first = static_cast<unsigned char>(Name[0]);
    for (const unsigned char c : {first, static_cast<unsigned char>(rtl::AsciiLower(Name[0])),
                                  static_cast<unsigned char>(AsciiUpper(Name[0]))})
      Firsts[c / 64] |= uint64_t{1} << (c % 64);
  }
  constexpr bool Admits(std::string_view Line) const {
    const auto first = static_cast<unsigned char>(Line[0]);
    return Line.size() < 32 && (Lengths >> Line.size() & 1u) != 0 &&
           (Firsts[first / 64] >> (first % 64) & 1u) != 0;
  }
  static constexpr char AsciiUpper(char C) {
    return C >= 'a' && C <= 'z' ? static_cast<char>(C - ('a' - 'A')) : C;
  }
};

constexpr TNameShapes kNameShapes = [] {
  TNameShapes shapes;
  for (const TIdentMapEntry& row : kAnswerRows) shapes.Add(row.Name);
  for (const TIdentMapEntry& row : kUserRows) shapes.Add(row.Name);
  return shapes;
}();

constexpr bool FitsShapes(const TIdentMapEntry& Row) { return !Row.Name.empty() && Row.Name.size() < 32; }
static_assert(std::ranges::all_of(kAnswerRows, FitsShapes) && std::ranges::all_of(kUserRows, FitsShapes));

}  // namespace

// Constant-initialised, so they are in place before any other module's start-up code runs.
constinit const TIdentMap AnswerMap{kAnswerRows};
constinit const TIdentMap UserMap{kUserRows};

int32_t AnswerToCode(std::string_view Answer, int32_t Default) {
  if (Answer.empty()) return acEmpty;
  if (!kNameShapes.Admits(Answer)) return Default;
  // The two maps share no name, so the order of the lookups cannot change the result.
  const int32_t userCode = IdentToIntDef(Answer, Default, UserMap);
  return IdentToIntDef(Answer, userCode, AnswerMap);
}

int32_t AnswerToCode(std::string_view Answer) { return AnswerToCode(Answer, acUnknown); }

}  // namespace modem
