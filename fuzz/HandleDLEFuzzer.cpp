// fuzz_handle_dle: the DLE codes of both drivers through TVoiceModem::HandleDLE, in every activity,
// with the events they queue processed now and then. The input is a set-up byte (bits 0-2: the
// activity, bit 3: US Robotics instead of IS-101, bits 4-7: process the queue after every n codes,
// 0 only at the end), a repeat count (the codes run 1 + n times, so that short inputs reach a full
// ring) and the codes. Each code's result and the ring's count are checked against the code table
// the drivers follow; a full ring must refuse the event with LastError 5 and keep its count, and the
// events must reach OnEvent once each, in the order they were queued.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

#include "modem/drivers/IS101.h"
#include "modem/drivers/USRobotics.h"
#include "modem/engine/EventRing.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ControlBytes.h"
#include "platform/classes/Component.h"

namespace {

using modem::TVoiceModem;

constexpr int32_t kStates[] = {modem::stDialing, modem::stIdle,      modem::stInitializing,
                               modem::stPlaying, modem::stRecording, modem::stWaiting};
constexpr int32_t kRingCapacity = modem::TEventRing::kSlotCount - 1;
constexpr size_t kMaxCodes = 3000;  // enough to fill the ring and go on

struct TExpectedEvent {
  int32_t Event;
  char Data;
  bool operator==(const TExpectedEvent&) const = default;
};

[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "fuzz_handle_dle: %s\n", What.c_str());
  std::abort();
}

std::string CodeText(char Code) {
  return std::to_string(static_cast<unsigned>(static_cast<unsigned char>(Code)));
}

// What a code does: queues an event, is taken without one (0), or is unknown (-1).
struct TCodeEffect {
  std::optional<TExpectedEvent> Event;
  bool Known = false;
};

TCodeEffect EffectOf(char Code, bool USRobotics, int32_t State) {
  const auto event = [Code](int32_t Event, bool WithCode = false) {
    return TCodeEffect{TExpectedEvent{Event, WithCode ? Code : '\0'}, true};
  };
  if (USRobotics) {
    if ((Code == 'd' || Code == 'i') && (State == modem::stPlaying || State == modem::stRecording))
      return {std::nullopt, true};
    if (Code == 't') return event(modem::evOffHook);
  }
  if (Code == '#' || Code == '*' || (Code >= '0' && Code <= '9') || (Code >= 'A' && Code <= 'D'))
    return event(modem::evDTMF, true);
  switch (Code) {
    case '$':
      return event(modem::evDLEDollar);
    case 'H':
    case 'P':
      return event(modem::evOffHook);
    case 'J':
      return event(modem::evDLEJ);
    case 'K':
    case 'b':
      return event(modem::evBusy);
    case 'L':
      return event(modem::evDLEL);
    case 'R':
      return event(modem::evRing);
    case 'V':
    case 'v':
      return event(modem::evDLEV);
    case 'a':
      return event(modem::evAnswerTone);
    case 'c':
    case 'm':
      return event(modem::evFaxCalling);
    case 'd':
    case 'i':
      return event(modem::evDialTone);
    case 'e':
    case 'f':
      return event(modem::evDataCalling);
    case 'h':
    case 'p':
      return event(modem::evOnHook);
    case 'l':
      return event(modem::evLoopBreak);
    case 'q':
      return event(modem::evQuiet);
    case 'r':
      return event(modem::evRingback);
    case 's':
      return event(modem::evSilence);
    case 't':
      return event(modem::evDLEt);
    case 'w':
      return event(modem::evDLEw);
    case modem::ETX:
    case modem::DLE:
    case modem::SUB:
    case '/':
    case 'E':
    case 'Q':
    case 'S':
    case 'T':
    case 'Y':
    case 'o':
    case 'u':
    case '~':
      return {std::nullopt, true};
    default:
      return {};
  }
}

class TDLERun {
 public:
  TDLERun(bool USRobotics, int32_t State) : state_(State), usRobotics_(USRobotics) {
    // The voice modem owns its driver.
    if (USRobotics)
      modem_->SetDriver(new modem::TUSRobotics(modem_.get()));
    else
      modem_->SetDriver(new modem::TIS101(modem_.get()));
    modem_->OnEvent = [this](classes::TObject*, int32_t Event, modem::TEventData& Data, int32_t&) {
      Handled(Event, Data[0]);
    };
    modem_->SetState(State);
  }

  void Code(char C) {
    const TCodeEffect effect = EffectOf(C, usRobotics_, state_);
    const int32_t before = modem_->QueuedEventCount();
    const int32_t result = modem_->HandleDLE(C);
    const int32_t after = modem_->QueuedEventCount();
    if (after < 0 || after > kRingCapacity) Fail("the ring holds " + std::to_string(after) + " events");
    // Only a failure is worth its text: formatting it for every code would slow the run down.
    const auto what = [&] {
      return "HandleDLE(" + CodeText(C) + ") with " + std::to_string(before) + " queued";
    };
    if (!effect.Event) {
      if (result != (effect.Known ? 0 : -1)) Fail(what() + " is " + std::to_string(result));
      if (after != before) Fail(what() + " changed the count to " + std::to_string(after));
      return;
    }
    if (before < kRingCapacity) {
      if (result != 0 || after != before + 1) Fail(what() + " did not queue its event");
      queued_.push_back(*effect.Event);
    } else if (result != -1 || after != before || modem_->LastError != modem::leQueueFull) {
      Fail(what() + " into a full ring is " + std::to_string(result) + ", count " + std::to_string(after) +
           ", LastError " + std::to_string(modem_->LastError));
    }
  }

  // One ProcessEvents; true when it handled at least one event.
  bool Process() {
    const size_t before = queued_.size();
    const int32_t result = modem_->ProcessEvents();
    if (modem_->State() != state_) Fail("ProcessEvents changed the activity");
    if (result == 0 && modem_->QueuedEventCount() != 0) Fail("ProcessEvents succeeded with events left");
    if (result == -1 && modem_->LastError != modem::leEventFailed)
      Fail("a failed ProcessEvents without LastError 4");
    if (result != 0 && result != -1) Fail("ProcessEvents is " + std::to_string(result));
    if (static_cast<int32_t>(queued_.size()) != modem_->QueuedEventCount())
      Fail("the ring holds " + std::to_string(modem_->QueuedEventCount()) + " events, " +
           std::to_string(queued_.size()) + " are due");
    return queued_.size() < before;
  }

  void Drain() {
    while (modem_->QueuedEventCount() > 0)
      if (!Process()) Fail("ProcessEvents handled nothing of a filled ring");
    if (!queued_.empty()) Fail(std::to_string(queued_.size()) + " queued events never arrived");
  }

 private:
  void Handled(int32_t Event, char Data) {
    if (modem::EventName(Event).empty())
      Fail("event " + std::to_string(Event) + " is outside the engine's set");
    if (queued_.empty()) Fail("event " + std::to_string(Event) + " arrived unqueued");
    if (!(queued_.front() == TExpectedEvent{Event, Data}))
      Fail("event " + std::to_string(Event) + " arrived instead of " + std::to_string(queued_.front().Event));
    queued_.pop_front();
  }

  classes::TOwned<TVoiceModem> modem_ = classes::MakeOwned<TVoiceModem>(nullptr);
  const int32_t state_;
  const bool usRobotics_;
  std::deque<TExpectedEvent> queued_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 2) return 0;
  const int32_t state = kStates[(Data[0] & 7) % std::size(kStates)];
  const bool usRobotics = (Data[0] & 8) != 0;
  const size_t interval = Data[0] >> 4;
  const size_t repeats = 1 + static_cast<size_t>(Data[1]);
  const char* codes = reinterpret_cast<const char*>(Data + 2);
  const size_t count = Size - 2;
  if (count == 0) return 0;

  TDLERun run(usRobotics, state);
  const size_t total = std::min(count * repeats, kMaxCodes);
  for (size_t i = 0; i < total; ++i) {
    run.Code(codes[i % count]);
    if (interval != 0 && (i + 1) % interval == 0) run.Process();
  }
  run.Drain();
  return 0;
}
