#include "modem/drivers/BuiltInDrivers.h"

#include "modem/drivers/DriverRegistry.h"
#include "modem/drivers/USRobotics.h"
#include "modem/drivers/V253.h"

namespace modem {

// One RegisterModemDriver call per built-in driver, in registration order.
void RegisterBuiltInModemDrivers() {
  RegisterModemDriver(TUSRobotics::ClassDescription(), DriverClassOf<TUSRobotics>());
  RegisterModemDriver(TV253::ClassDescription(), DriverClassOf<TV253>());
}

}  // namespace modem
