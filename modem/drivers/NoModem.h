#pragma once
/// \file
/// TNoModem: the driver for no modem at all, and the base of the real drivers. Every operation that
/// TModemDriver leaves without a body reports that it was called (level 4), sets the voice modem's
/// LastError to 1 and returns -1, so an operation that a real driver does not implement fails in this
/// defined way. It sends nothing and makes no modem check; without a voice modem the report goes
/// nowhere and only -1 remains. It is not entered in the driver registry.
///
/// No threads of its own.
#include "modem/drivers/ModemDriver.h"

namespace modem {

/// The driver for no modem at all, and the base of the real drivers (see NoModem.h).
class TNoModem : public TModemDriver {
  VELMORA_CLASS_INFO()

 public:
  using TModemDriver::TModemDriver;

  std::string Description() const override { return ClassDescription(); }
  std::string ShortName() const override { return ClassShortName(); }

  static std::string ClassDescription();  ///< "Serial Port"
  static std::string ClassShortName();    ///< "None"

 protected:
  /// The report "<Operation> called" at level 4, LastError 1, -1.
  int32_t Unimplemented(std::string_view Operation) override;
};

}  // namespace modem
