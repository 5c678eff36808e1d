#pragma once
// The private state of TVoiceModem, kept out of the installed VoiceModem.h so that it can change without
// changing the layout of the public class.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "modem/engine/EventRing.h"
#include "modem/engine/VoiceModem.h"
#include "platform/serial/WakeEvent.h"

namespace modem {

/// A port error that a foreign thread queued, reported by the owning thread at its next Yield.
struct TPendingPortError {
  int32_t ErrorCode = 0;
  bool Queued = false;
  int32_t Position = 0;
};

struct TVoiceModem::TPrivate {
  TModemPort* port = nullptr;
  TModemDriver* driver = nullptr;
  TModemProfile* profile = nullptr;
  TModemLogFile* logFile = nullptr;
  TModemLogFile* traceFile = nullptr;
  std::shared_ptr<TPortErrorSink> portErrorSink;

  bool tracePendingCR = false;
  std::string traceLine;
  std::string traceAction;

  TEventRing ring;
  std::mutex producerLock;  ///< serialises the producers of the ring and guards pending
  std::array<TPendingPortError, 16> pending{};
  int32_t pendingCount = 0;
  std::atomic<bool> pendingAny{false};
  bool queueFullReported = false;  ///< since the ring last emptied

  ///@{
  /// The running command exchange's limit (0: none) from its start: its reads wait no longer.
  uint32_t exchangeLimit = 0;
  uint32_t exchangeStart = 0;
  ///@}

  ///@{
  /// Wake: the flag that the wake handler is due, the event that ends the wait for the modem, the handler.
  std::atomic<bool> woken{false};
  serial::WakeEvent wake;
  TNotifyEvent onWake;
  ///@}

  int32_t state = stIdle;
  std::recursive_mutex stateLock;
  bool yielding = false;     ///< OnYield or the report of its failure is running
  bool identifying = false;  ///< Driver is asking the modem who it is
  const std::thread::id thread = std::this_thread::get_id();
};

}  // namespace modem
