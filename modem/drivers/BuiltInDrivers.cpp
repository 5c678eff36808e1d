#include "modem/drivers/BuiltInDrivers.h"

namespace modem {

// One RegisterModemDriver call per built-in driver, in registration order.
void RegisterBuiltInModemDrivers() {}

}  // namespace modem
