#pragma once
/// \file
/// Result conventions shared by the engine and the drivers.
#include <cstdint>

namespace modem {

inline constexpr int32_t mrOk = 0;            ///< success
inline constexpr int32_t mrFailed = -1;       ///< failure, with LastError set
inline constexpr int32_t mrNotHandled = -2;   ///< an event left to the next handler
inline constexpr int32_t mrStopped = 0x4D00;  ///< ended by its stop request

/// Whether a failed check reports itself (CheckDriver, CheckModem).
enum class Report { No, Yes };

}  // namespace modem
