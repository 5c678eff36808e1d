#pragma once
// TDriverRig: a driver of class D linked to a voice modem on a scripted pseudo-terminal (TModemRig),
// with the events that reach OnEvent and the states that OnChangeState sees recorded. The modem owns
// the driver.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemProfile.h"
#include "tests/modem/ModemRig.h"

namespace modem::testkit {

struct TSeenEvent {
  int32_t Event;
  char Data;
  bool operator==(const TSeenEvent&) const = default;
};

template <typename D>
class TDriverRig {
 public:
  TDriverRig() : driver_(*new D(&rig_.Modem())) {
    modem_.SetDriver(&driver_);
    modem_.OnEvent = [this](classes::TObject*, int32_t Event, TEventData& Data, int32_t& Result) {
      events_.push_back({Event, Data[0]});
      if (HandleEvent) HandleEvent(Event, Result);
    };
    modem_.OnChangeState = [this](classes::TObject*) { states_.push_back(modem_.State()); };
    modem_.OnYield = [this](classes::TObject*) {
      if (OnYield) OnYield();
    };
  }

  TVoiceModem& Modem() { return modem_; }
  D& Driver() { return driver_; }
  TPtyPeer& Peer() { return rig_.Peer(); }
  TModemProfile& Profile() { return *modem_.Profile(); }
  TModemRig& Rig() { return rig_; }

  // Events in the order OnEvent saw them (the default handling runs after it unless HandleEvent
  // sets Result).
  const std::vector<TSeenEvent>& Events() const { return events_; }
  // Every state change, in order.
  const std::vector<int32_t>& States() const { return states_; }
  std::vector<std::string> MessagesAt(int32_t Level) const { return rig_.MessagesAt(Level); }
  bool HasMessage(int32_t Level, std::string_view Text) const { return rig_.HasMessage(Level, Text); }

  // Takes every event still queued: their codes and first data bytes.
  std::vector<TSeenEvent> TakeQueued() {
    std::vector<TSeenEvent> taken;
    std::unique_ptr<TModemEvent> event;
    while (modem_.UnqueueEvent(event) == 0) taken.push_back({event->Event, event->Data[0]});
    return taken;
  }

  // The peer's script ran through and every expectation held.
  bool PeerDone() { return rig_.Peer().Finished() && rig_.Peer().Failure().empty(); }

  std::function<void(int32_t Event, int32_t& Result)> HandleEvent;
  std::function<void()> OnYield;

 private:
  TModemRig rig_;
  TVoiceModem& modem_ = rig_.Modem();
  D& driver_;
  std::vector<TSeenEvent> events_;
  std::vector<int32_t> states_;
};

}  // namespace modem::testkit
