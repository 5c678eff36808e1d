#include "modem/drivers/DriverRegistry.h"

#include <utility>
#include <vector>

#include "modem/drivers/BuiltInDrivers.h"
#include "platform/rtl/Text.h"

namespace modem {
namespace {

using TRegistry = std::vector<std::pair<std::string, const TModemDriverClass*>>;

TRegistry& Pairs() {
  static TRegistry pairs;
  return pairs;
}

// The built-in drivers go in on first use; their registration comes back through here.
TRegistry& Registry() {
  static bool builtInsRegistered = false;
  if (!builtInsRegistered) {
    builtInsRegistered = true;
    RegisterBuiltInModemDrivers();
  }
  return Pairs();
}

}  // namespace

void RegisterModemDriver(const std::string& Name, const TModemDriverClass& DriverClass) {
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
