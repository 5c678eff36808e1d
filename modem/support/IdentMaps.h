#pragma once
/// \file
/// Identifier maps: constant tables of (value, name) rows, searched both ways and listed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/classes/IdentMap.h"
#include "platform/rtl/StringList.h"

namespace modem {

using classes::TIdentMapEntry;

///@{
/// The rows of a map in table order. A map holds at most kMaxIdentMapRows rows: the helpers never
/// look at a row past that, so a longer table behaves as its first kMaxIdentMapRows rows.
using TIdentMap = std::span<const TIdentMapEntry>;
inline constexpr std::size_t kMaxIdentMapRows = 256;
///@}

/// Receives one name; whatever context it needs it captures.
using TIdentNameProc = std::function<void(std::string_view Name)>;

/// The value of the first row whose name equals Name (ASCII case ignored); else Default.
int32_t IdentToIntDef(std::string_view Name, int32_t Default, TIdentMap Map);

/// The name of the first row with Value; else Default.
std::string IntToIdentDef(int32_t Value, std::string_view Default, TIdentMap Map);

/// Calls Proc with the name of every row in table order and returns the number of calls.
int32_t EnumIdentNames(TIdentMap Map, const TIdentNameProc& Proc);

/// Appends the name of every row to List in table order and returns the number of names added.
int32_t EnumIdentNames(TIdentMap Map, rtl::TStringList& List);

}  // namespace modem
