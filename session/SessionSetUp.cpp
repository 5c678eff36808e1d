// TModemSession's set-up from the options: the profile (--load, --set), the driver (--driver), then
// the log files (SessionLogs.cpp).
#include "modem/drivers/ModemIdentity.h"
#include "platform/registry/RegIniFile.h"
#include "session/DriverChoice.h"
#include "session/ModemSession.h"
#include "session/ProfileSettings.h"
#include "session/UsageError.h"

namespace session {

bool TModemSession::SetUp() {
  if (!options_.LoadKey.empty() && !LoadProfile()) return false;
  for (const auto& [name, value] : options_.Settings) SetProfileSetting(Profile(), name, value);
  if (!options_.Driver.empty() && !ChooseDriver(*modem_, options_.Driver))
    throw EUsageError("--driver: no driver is called '" + options_.Driver + "' (see drivers)");
  // A profile that names no driver has the modem asked which command set it speaks.
  if (options_.Driver.empty() && Profile().ModemName.empty()) Profile().ModemName = modem::kAutoModemName;
  return ChooseLogFiles();
}

bool TModemSession::LoadProfile() {
  const std::string& key = options_.LoadKey;
  try {
    registry::TRegIniFile registry;
    registry.SetRootKey(registry::HKEY_CURRENT_USER);
    if (!registry.KeyExists(key)) {
      ReportFailure("--load", "there is no profile under HKEY_CURRENT_USER\\" + key);
      return false;
    }
    Profile().LoadFromRegistry(registry::HKEY_CURRENT_USER, key);
    return true;
  } catch (const rtl::Exception& e) {
    ReportFailure("--load", e.Message());
    return false;
  }
}

}  // namespace session
