#include "modem/drivers/BuiltInDrivers.h"

#include "modem/drivers/DriverRegistry.h"
#include "modem/drivers/USRobotics.h"

namespace modem {

// One RegisterModemDriver call per built-in driver, in registration order.
void RegisterBuiltInModemDrivers() {
  RegisterModemDriver(TUSRobotics::ClassDescription(), DriverClassOf<TUSRobotics>());
}

}  // namespace modem
