/*
 * Keeps the registered drivers in one ordered vector; lookup scans it linearly from the front.
 */
#include "modem/drivers/DriverRegistry.h"

#include <utility>
#include <vector>

#include "platform/rtl/Text.h"

namespace modem {
namespace {

using TRegistry = std::vector<std::pair<std::string, const TModemDriverClass*>>;

// Built on the first call, so code that registers during static initialisation still finds a
// constructed list.
TRegistry& Registry() {
  static TRegistry pairs;
  return pairs;
}

}  // namespace

void RegisterModemDriver(const std::string& Name, const TModemDriverClass& DriverClass) {
  // Only the address is kept, so DriverClass must outlive every lookup.
  Registry().emplace_back(Name, &DriverClass);
}

bool FindModemDriver(std::string_view Name, const TModemDriverClass*& DriverClass) {
  for (const auto& [name, driverClass] : Registry())
    if (rtl::SameText(name, Name)) {
      DriverClass = driverClass;
      return true;
    }
  DriverClass = nullptr;
  return false;
}

}  // namespace modem
