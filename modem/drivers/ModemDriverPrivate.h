#pragma once
// The private state of TModemDriver, out of the installed ModemDriver.h (the voice modem sets its link too).
#include "modem/drivers/ModemDriver.h"

namespace modem {

struct TModemDriver::TPrivate {
  TVoiceModem* Modem = nullptr;
  TModemProfile* Profile = nullptr;
};

}  // namespace modem
