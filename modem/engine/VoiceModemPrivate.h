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
  TModemPort* Port = nullptr;
  TModemDriver* Driver = nullptr;
  TModemProfile* Profile = nullptr;
  TModemLogFile* LogFile = nullptr;
  TModemLogFile* TraceFile = nullptr;
  std::shared_ptr<TPortErrorSink> PortErrorSink;

  bool TracePendingCr = false;
  std::string TraceLine;
  std::string TraceAction;

  TEventRing Ring;
  std::mutex ProducerLock;  ///< serialises the producers of the ring and guards Pending
  std::array<TPendingPortError, 16> Pending{};
  int32_t PendingCount = 0;
  std::atomic<bool> PendingAny{false};
  bool QueueFullReported = false;  ///< since the ring last emptied

  ///@{
  /// The running command exchange's limit (0: none) from its start: its reads wait no longer.
  uint32_t ExchangeLimit = 0;
  uint32_t ExchangeStart = 0;
  ///@}

  ///@{
  /// Wake: the flag that the wake handler is due, the event that ends the wait for the modem, the handler.
  std::atomic<bool> Woken{false};
  serial::WakeEvent Wake;
  TNotifyEvent OnWake;
  ///@}

  int32_t State = stIdle;
  std::recursive_mutex StateLock;
  bool Yielding = false;     ///< OnYield or the report of its failure is running
  bool Identifying = false;  ///< Driver is asking the modem who it is
  const std::thread::id Thread = std::this_thread::get_id();
};

}  // namespace modem
