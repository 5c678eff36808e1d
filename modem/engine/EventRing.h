#pragma once
/// \file
/// The event ring of a voice modem: 2048 fixed slots held inside the component, so that queuing and
/// taking events allocate nothing and never block. It holds at most 2047 events (the count is raised
/// before it is compared with the slot count).
///
/// Threads: one consumer (Take, on the thread that runs the driver operations) beside one producer at a
/// time (Put). Every mark, the count and both positions are atomics, and an event is stored before its
/// writer mark is lowered, so a consumer that meets a producer in one slot backs off instead of taking a
/// half-stored slot. Several producers must be serialised by the caller (TVoiceModem does).
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "modem/engine/ModemEvent.h"

namespace modem {

/// The event ring of a voice modem (see EventRing.h).
class TEventRing {
 public:
  static constexpr int32_t kSlotCount = 2048;  ///< the fixed slots; one always stays free

  /// What Put did.
  enum class TPutResult { Queued, Full };
  /// What Take did: BeingWritten when the oldest slot is still being stored by a producer.
  enum class TTakeResult { Taken, Empty, BeingWritten };

  /// Queued: the ring took Event over and Position names its slot. Full: Event is left to the caller.
  TPutResult Put(std::unique_ptr<TModemEvent>& Event, int32_t& Position);
  /// Taken: Event is the oldest event and Position its slot. Otherwise Event stays empty.
  TTakeResult Take(std::unique_ptr<TModemEvent>& Event, int32_t& Position);

  /// The number of queued events.
  int32_t Count() const { return count_.load(); }

 private:
  struct TSlot {
    ///@{
    /// How many operations are inside the slot; above 1, another one got there first.
    std::atomic<int32_t> Writer{0};
    std::atomic<int32_t> Reader{0};
    ///@}
    std::unique_ptr<TModemEvent> Event;
  };

  static int32_t Next(int32_t Position) { return (Position + 1) % kSlotCount; }
  static void Advance(std::atomic<int32_t>& Position);

  std::atomic<int32_t> count_{0};
  std::atomic<int32_t> readPosition_{0};
  std::atomic<int32_t> writePosition_{0};
  std::array<TSlot, kSlotCount> slots_{};
};

}  // namespace modem
