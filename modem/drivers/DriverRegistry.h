#pragma once
/// \file
/// The driver registry: (name, driver class) pairs, one list for the whole program. The library's own
/// drivers go in with RegisterModemClasses() (ModemClasses.h); it is destroyed when the program ends.
/// Pairs are never removed.
///
/// Filled during start-up, before any voice modem looks a name up; it takes no lock.
#include <string>
#include <string_view>

#include "modem/drivers/ModemDriver.h"

namespace modem {

/// Appends the pair; a second pair under the same name is never found, the first match wins.
void RegisterModemDriver(const std::string& Name, const TModemDriverClass& DriverClass);
/// The class of the first pair whose name equals Name, ASCII case ignored; false and null when none.
bool FindModemDriver(std::string_view Name, const TModemDriverClass*& DriverClass);

}  // namespace modem
