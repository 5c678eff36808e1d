/*
 * Linear searches over caller-supplied tables; every function narrows its map through the same
 * helper first, so lookups and listings agree on which rows exist.
 */
#include "modem/support/IdentMaps.h"

#include <algorithm>

#include "platform/rtl/Text.h"

namespace modem {

namespace {

// Copies no rows. The min is needed because first() must not be asked for more than the span
// holds: 300 rows give 256, 10 give 10.
TIdentMap Rows(TIdentMap Map) { return Map.first(std::min(Map.size(), kMaxIdentMapRows)); }

}  // namespace

int32_t IdentToIntDef(std::string_view Name, int32_t Default, TIdentMap Map) {
  // The length first, here: every answer line the modem sends is looked up, most of them in vain.
  if (Name.empty()) {
    for (const TIdentMapEntry& row : Rows(Map))
      if (row.Name.empty()) return row.Value;
    return Default;
  }
  const char first = rtl::AsciiLower(Name[0]);
  // Equal sizes are tested first, which also guarantees that row.Name[0] exists, since Name is not
  // empty here.
  for (const TIdentMapEntry& row : Rows(Map))
    if (row.Name.size() == Name.size() && rtl::AsciiLower(row.Name[0]) == first &&
        rtl::SameText(row.Name, Name))
      return row.Value;
  return Default;
}

std::string IntToIdentDef(int32_t Value, std::string_view Default, TIdentMap Map) {
  for (const TIdentMapEntry& row : Rows(Map))
    if (row.Value == Value) return std::string(row.Name);
  return std::string(Default);
}

int32_t EnumIdentNames(TIdentMap Map, const TIdentNameProc& Proc) {
  const TIdentMap listed = Rows(Map);
  for (const TIdentMapEntry& row : listed) Proc(row.Name);
  return static_cast<int32_t>(listed.size());
}

int32_t EnumIdentNames(TIdentMap Map, rtl::TStringList& List) {
  // Capturing List by reference is enough, as Proc runs only during this call.
  return EnumIdentNames(Map, [&List](std::string_view Name) { List.Add(std::string(Name)); });
}

}  // namespace modem
