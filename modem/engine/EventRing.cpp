#include "modem/engine/EventRing.h"

namespace modem {

void TEventRing::Advance(std::atomic<int32_t>& Position) {
  int32_t current = Position.load();
  while (!Position.compare_exchange_weak(current, Next(current))) {
  }
}

TEventRing::TPutResult TEventRing::Put(std::unique_ptr<TModemEvent>& Event, int32_t& Position) {
  int32_t p = writePosition_.load();
  slots_[p].Writer.fetch_add(1);
  if (count_.fetch_add(1) + 1 >= kSlotCount) {
    slots_[p].Writer.fetch_sub(1);
    count_.fetch_sub(1);
    return TPutResult::Full;
  }
  while (slots_[p].Writer.load() > 1) {
    slots_[p].Writer.fetch_sub(1);
    p = Next(p);
    slots_[p].Writer.fetch_add(1);
  }
  // One step from where the write position stands now, not from p.
  Advance(writePosition_);
  slots_[p].Event = std::move(Event);
  slots_[p].Writer.fetch_sub(1);
  Position = p;
  return TPutResult::Queued;
}

TEventRing::TTakeResult TEventRing::Take(std::unique_ptr<TModemEvent>& Event, int32_t& Position) {
  int32_t p = readPosition_.load();
  slots_[p].Reader.fetch_add(1);
  if (count_.fetch_sub(1) - 1 < 0) {
    slots_[p].Reader.fetch_sub(1);
    count_.fetch_add(1);
    return TTakeResult::Empty;
  }
  while (slots_[p].Reader.load() > 1) {
    slots_[p].Reader.fetch_sub(1);
    p = Next(p);
    slots_[p].Reader.fetch_add(1);
  }
  if (slots_[p].Writer.load() > 0) {
    slots_[p].Reader.fetch_sub(1);
    count_.fetch_add(1);
    return TTakeResult::BeingWritten;
  }
  Advance(readPosition_);
  Event = std::move(slots_[p].Event);
  slots_[p].Reader.fetch_sub(1);
  Position = p;
  return TTakeResult::Taken;
}

}  // namespace modem
