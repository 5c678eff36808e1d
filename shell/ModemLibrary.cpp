#include "shell/ModemLibrary.h"

#include "modem/drivers/DriverRegistry.h"
#include "modem/drivers/USRobotics.h"

namespace shell {

void StartModemLibrary() {
  // The registry enters its built-in drivers on first use; this look-up is that first use.
  const modem::TModemDriverClass* driverClass = nullptr;
  modem::FindModemDriver(modem::TUSRobotics::ClassDescription(), driverClass);
}

}  // namespace shell
