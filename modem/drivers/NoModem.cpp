/*
 * Turns a call to an operation that has no body into an ordinary failure result instead of an
 * exception, and supplies the class record and texts.
 */
#include "modem/drivers/NoModem.h"

#include "modem/drivers/DriverTexts.h"
#include "modem/engine/VoiceModem.h"
#include "platform/classes/Properties.h"

namespace modem {

const classes::TClassInfo& TNoModem::StaticClassInfo() {
  // Built on the first call, which also builds the parent's record first, so the order of static
  // initialisation across source files does not matter.
  static const classes::TClassInfo info{.Name = "TNoModem",
                                        .Parent = &TModemDriver::StaticClassInfo(),
                                        .Create = classes::props::Creator<TNoModem>};
  return info;
}

std::string TNoModem::ClassDescription() { return std::string(texts::kNoModemDescription); }
std::string TNoModem::ClassShortName() { return std::string(texts::kNoModemShortName); }

int32_t TNoModem::Unimplemented(std::string_view Operation) {
  DebugMsgFmt(4, texts::kNoModemCalled, Operation);
  if (TVoiceModem* modem = Modem()) modem->LastError = leNotImplemented;
  return mrFailed;
}

}  // namespace modem
