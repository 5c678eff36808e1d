/*
 * Gives the class registry the description of each support class; no component is created here,
 * only made available for creation by name.
 */
#include "modem/support/SupportClasses.h"

#include "modem/support/CommPort.h"
#include "modem/support/ModemLogFile.h"
#include "modem/support/ModemProfile.h"
#include "platform/classes/ClassRegistry.h"

namespace modem {

void RegisterModemSupportClasses() {
  classes::RegisterClass(TModemPort::StaticClassInfo());
  classes::RegisterClass(TModemLogFile::StaticClassInfo());
  classes::RegisterClass(TModemProfile::StaticClassInfo());
}

}  // namespace modem
