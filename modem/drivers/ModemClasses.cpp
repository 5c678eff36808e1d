/*
 * Fills the class registry and then the driver registry, once per process. The support classes go
 * in first, then the modem and driver classes; only the drivers registered in the last step can be
 * found by driver name.
 */
#include "modem/drivers/ModemClasses.h"

#include "modem/drivers/DriverRegistry.h"
#include "modem/drivers/IS101.h"
#include "modem/drivers/NoModem.h"
#include "modem/drivers/USRobotics.h"
#include "modem/drivers/V253.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/SupportClasses.h"
#include "platform/classes/ClassRegistry.h"

namespace modem {
namespace {

void RegisterOnce() {
  RegisterModemSupportClasses();
  classes::RegisterClass(TVoiceModem::StaticClassInfo());
  classes::RegisterClass(TNoModem::StaticClassInfo());
  classes::RegisterClass(TIS101::StaticClassInfo());
  classes::RegisterClass(TUSRobotics::StaticClassInfo());
  classes::RegisterClass(TV253::StaticClassInfo());
  // One RegisterModemDriver call per built-in driver, in registration order.
  RegisterModemDriver(TUSRobotics::ClassDescription(), DriverClassOf<TUSRobotics>());
  RegisterModemDriver(TV253::ClassDescription(), DriverClassOf<TV253>());
}

}  // namespace

void RegisterModemClasses() {
  // The comma expression runs RegisterOnce while the static is initialised; should it throw, the
  // next call tries again.
  static const bool registered = (RegisterOnce(), true);
  (void)registered;
}

}  // namespace modem
