#pragma once
/// \file
/// The hive identifiers of the registry, with the numbers they have on the original platform, so that
/// values an application stored or passes on keep their meaning. TModemProfile::LoadFromRegistry and
/// SaveToRegistry take one as their RootKey.
#include <cstdint>

namespace registry {

///@{
/// A hive of the registry; applications keep their settings under HKEY_CURRENT_USER.
inline constexpr uint32_t HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr uint32_t HKEY_CURRENT_USER = 0x80000001u;
inline constexpr uint32_t HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr uint32_t HKEY_USERS = 0x80000003u;
inline constexpr uint32_t HKEY_CURRENT_CONFIG = 0x80000005u;
///@}

/// Whether hive is one of the hives above.
constexpr bool IsKnownHive(uint32_t hive) {
  return hive == HKEY_CLASSES_ROOT || hive == HKEY_CURRENT_USER || hive == HKEY_LOCAL_MACHINE ||
         hive == HKEY_USERS || hive == HKEY_CURRENT_CONFIG;
}

}  // namespace registry
