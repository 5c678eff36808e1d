/*
 * Lists the drivers a user can pick and gives a modem the one picked. Registered drivers are
 * looked up in the registry and chosen by storing their name in the profile; the two linked ones
 * are constructed here and attached to the modem directly.
 */
#include "session/DriverChoice.h"

#include "modem/drivers/DriverRegistry.h"
#include "modem/drivers/IS101.h"
#include "modem/drivers/ModemIdentity.h"
#include "modem/drivers/NoModem.h"
#include "modem/drivers/USRobotics.h"
#include "modem/drivers/V253.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/Text.h"

namespace session {
namespace {

bool IsRegistered(const std::string& Name) {
  const modem::TModemDriverClass* driverClass = nullptr;
  return modem::FindModemDriver(Name, driverClass);
}

// The registry cannot list its names, so the registered choices are the library's drivers that it
// finds by their description.
template <typename D>
void AddIfRegistered(std::vector<TDriverChoice>& Choices) {
  // A driver missing from the registry is left out of the list. Registered drivers are found by
  // description, so it serves as Name too.
  if (IsRegistered(D::ClassDescription()))
    Choices.push_back({D::ClassDescription(), D::ClassDescription(), true});
}

template <typename D>
void AddLinked(std::vector<TDriverChoice>& Choices) {
  Choices.push_back({D::ClassShortName(), D::ClassDescription(), false});
}

}  // namespace

std::vector<TDriverChoice> DriverChoices() {
  std::vector<TDriverChoice> choices;
  AddIfRegistered<modem::TUSRobotics>(choices);
  AddIfRegistered<modem::TV253>(choices);
  AddLinked<modem::TIS101>(choices);
  AddLinked<modem::TNoModem>(choices);
  choices.push_back(
      {std::string(modem::kAutoModemName), "the modem's own command set, asked when the port opens", false});
  return choices;
}

bool ChooseDriver(modem::TVoiceModem& Modem, std::string_view Name) {
  // The linked drivers are matched first, so their names never reach the registry check below.
  if (rtl::SameText(Name, modem::TIS101::ClassShortName())) {
    (new modem::TIS101(&Modem))->SetModem(&Modem);  // owned by the modem
    return true;
  }
  if (rtl::SameText(Name, modem::TNoModem::ClassShortName())) {
    (new modem::TNoModem(&Modem))->SetModem(&Modem);
    return true;
  }
  // The name is checked before the profile is touched: a false return leaves the modem unchanged.
  if (!modem::IsAutoModemName(Name) && !IsRegistered(std::string(Name))) return false;
  Modem.Profile()->ModemName = Name;
  return true;
}

}  // namespace session
