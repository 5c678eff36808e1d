// TVoiceModem: the event queue and the dispatch of events.
#include <optional>
#include <utility>

#include "modem/drivers/ModemDriver.h"
#include "modem/engine/EngineTexts.h"
#include "modem/engine/InlineDataPath.h"
#include "modem/engine/VoiceModem.h"
#include "modem/engine/VoiceModemPrivate.h"
#include "modem/support/ModemProfile.h"

namespace modem {
namespace {

// The events that end playing, recording and waiting alike; DefaultEventHandling adds the ones
// special to a state, such as evSilence for recording.
bool EndsActivity(int32_t Event) {
  return Event == evBusy || Event == evDialTone || Event == evDataCalling || Event == evFaxCalling;
}

}  // namespace

void TVoiceModem::ReportQueued(int32_t Event, int32_t Position) {
  DebugMsgFmt(5, texts::kQueuedEvent, Event, Position);
}

void TVoiceModem::ReportQueueFull() { DebugMsg(4, std::string(texts::kEventQueueFull)); }

int32_t TVoiceModem::QueueEvent(std::unique_ptr<TModemEvent> Event) {
  const int32_t code = Event->Event;
  int32_t position = 0;
  TEventRing::TPutResult result;
  {
    std::lock_guard lock(d_->ProducerLock);
    result = d_->Ring.Put(Event, position);
  }
  if (result == TEventRing::TPutResult::Full) {
    // Once until the ring has emptied again: a modem that floods events would otherwise drown every
    // other report.
    if (!std::exchange(d_->QueueFullReported, true)) ReportQueueFull();
    LastError = leQueueFull;
    return mrFailed;  // the refused event goes with Event
  }
  ReportQueued(code, position);
  LastError = leNone;
  return mrOk;
}

int32_t TVoiceModem::UnqueueEvent(std::unique_ptr<TModemEvent>& Event) {
  int32_t position = 0;
  switch (d_->Ring.Take(Event, position)) {
    case TEventRing::TTakeResult::Empty:
      LastError = leQueueEmpty;
      return mrFailed;
    case TEventRing::TTakeResult::BeingWritten:
      LastError = leSlotBeingWritten;
      return mrFailed;
    case TEventRing::TTakeResult::Taken:
      break;
  }
  DebugMsgFmt(5, texts::kUnqueuedEvent, Event->Event, position);
  LastError = leNone;
  return mrOk;
}

int32_t TVoiceModem::ProcessEvents() { return InlineDataPath::ProcessEvents(*this); }

int32_t TVoiceModem::QueuedEventCount() const { return d_->Ring.Count(); }

int32_t TVoiceModem::HandleQueuedEvents() {
  for (;;) {
    std::unique_ptr<TModemEvent> event;
    // A slot still being written keeps its event for the next call; an empty ring is seen without
    // taking from it, with the same outcome.
    if (d_->Ring.Count() == 0 || UnqueueEvent(event) != mrOk) {
      if (d_->Ring.Count() == 0) d_->QueueFullReported = false;
      LastError = leNone;
      return mrOk;
    }
    const int32_t result = HandleEvent(event->Event, event->Data);
    event.reset();
    if (result == mrFailed) {
      DebugMsg(4, std::string(texts::kCouldNotHandleEvent));
      LastError = leEventFailed;
      return mrFailed;
    }
  }
}

int32_t TVoiceModem::HandleEvent(int32_t Event, TEventData& Data) {
  DebugMsgFmt(5, texts::kGotEvent, Event, Data[0]);
  if (d_->Driver || CheckDriver(__func__, Report::Yes)) {
    TEventData copy = Data;
    const int32_t result = d_->Driver->HandleEvent(Event, copy);
    if (result != mrNotHandled) return result;
  }
  if (OnEvent) {
    int32_t result = mrNotHandled;
    TEventData copy = Data;
    CallGuarded(texts::kHandleEventPrefix, OnEvent, Event, copy, result);
    if (result != mrNotHandled) return result;
  }
  if (Event == evStopRequest) {
    Stop();
    return mrOk;
  }
  if (const std::optional<int32_t> result = DefaultEventHandling(Event)) return *result;
  DebugMsgFmt(3, texts::kGotUnknownEvent, Event, Data[0]);
  return mrNotHandled;
}

// The events that end the current activity, and the stop that ends it; nothing for any other pair.
std::optional<int32_t> TVoiceModem::DefaultEventHandling(int32_t Event) {
  switch (State()) {
    case stDialing:
      // evDialTone is left out, so a dial tone does not stop dialing, though it stops the other
      // three activities.
      if (Event == evBusy || Event == evDataCalling || Event == evFaxCalling) return StopDialing();
      break;
    case stPlaying:
      if (EndsActivity(Event)) return StopPlaying();
      break;
    case stRecording:
      if (EndsActivity(Event) || Event == evSilence) return StopRecording();
      // With RecIgnoreSilence the answer is mrOk, not nullopt: the event counts as handled and
      // recording goes on, without the message about an unknown event.
      if (Event == evQuiet) return Profile()->RecIgnoreSilence ? mrOk : StopRecording();
      break;
    case stWaiting:
      if (EndsActivity(Event) || Event == evRing) return StopWaiting();
      break;
  }
  return std::nullopt;
}

}  // namespace modem
