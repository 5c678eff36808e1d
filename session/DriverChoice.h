#pragma once
// The drivers a user may choose (vmodem's --driver, the attendant's driver key): those of the driver
// registry, found by the profile's ModemName, the two that the library leaves to the application to link,
// "IS-101" and "None", and "auto", the ModemName with which the voice modem asks the modem which of them it
// needs.
#include <string>
#include <string_view>
#include <vector>

#include "modem/engine/VoiceModem.h"

namespace session {

struct TDriverChoice {
  std::string Name;  // what --driver takes
  std::string Description;
  bool Registered = false;  // found through the driver registry, not linked by vmodem
};

std::vector<TDriverChoice> DriverChoices();
// Gives Modem the driver called Name (ASCII case ignored): a registered one through the profile's
// ModemName, IS-101 and None as a driver the modem owns. False when no driver has that name.
bool ChooseDriver(modem::TVoiceModem& Modem, std::string_view Name);

}  // namespace session
