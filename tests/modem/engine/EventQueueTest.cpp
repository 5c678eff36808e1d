/*
 * Tests how events reach the application: they are queued in a ring, taken out in order and
 * dispatched to the driver, then to the OnEvent handler, then to a default that depends on the
 * modem's state. No port is involved; a probe driver gives the answers a test asks for, and the
 * messages are recorded for comparison. The tests also settle who destroys an event, when
 * LastError is set or cleared, and how errors from worker threads are queued at once but reported
 * later.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "modem/drivers/NoModem.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemProfile.h"
#include "tests/modem/ModemRig.h"

using namespace modem;
using modem::testkit::TDebugMessage;

namespace {

// Shared by the tests of this file, so each one that counts sets it to 0 first.
int destroyedEvents = 0;

// Counts destructions, which shows whether the queue, the caller or the component has let go of an
// event.
class TCountedEvent : public TModemEvent {
 public:
  using TModemEvent::TModemEvent;
  ~TCountedEvent() override { ++destroyedEvents; }
};

// A driver that answers events as told and records the stops it is asked for.
class TProbeDriver : public TNoModem {
 public:
  using TNoModem::TNoModem;
  int32_t HandleEvent(int32_t, TEventData& Data) override {
    // Each receiver of an event works on its own copy of the data; the dispatch test expects its
    // 'd' to survive this write.
    Data[0] = 'X';  // must not reach the queued event or the next handler
    return EventResult;
  }
  int32_t StopDialing() override { return Stopped("StopDialing"); }
  int32_t StopPlaying() override { return Stopped("StopPlaying"); }
  int32_t StopRecording() override { return Stopped("StopRecording"); }
  int32_t StopWaiting() override { return Stopped("StopWaiting"); }

  int32_t EventResult = mrNotHandled;
  std::vector<std::string> Stops;

 private:
  int32_t Stopped(const char* Name) {
    Stops.push_back(Name);
    // An arbitrary value that differs from the 0 used for "handled", so a test can tell that the
    // result of the stop itself was passed on.
    return 7;
  }
};

// A voice modem without a port, its messages recorded.
struct QueueFixture : ::testing::Test {
  // The handler is set before anything else happens to the modem, so a test can expect an exact
  // list of messages from its first call on.
  QueueFixture() {
    Modem->OnDebugMsg = [this](classes::TObject*, int32_t Level, const std::string& S) {
      Messages.push_back({Level, S});
    };
  }
  TProbeDriver* LinkProbe() {
    auto* driver = new TProbeDriver(Modem.get());
    Modem->SetDriver(driver);
    return driver;
  }
  bool Logged(int32_t Level, const std::string& Text) const {
    for (const auto& m : Messages)
      if (m.Level == Level && m.Text == Text) return true;
    return false;
  }

  classes::TOwned<TVoiceModem> Modem = classes::MakeOwned<TVoiceModem>(nullptr);
  std::vector<TDebugMessage> Messages;
};

}  // namespace

TEST_F(QueueFixture, HoldsAtMost2047EventsAndRefusesTheNextOne) {
  // The ring has 2048 places and counts as full with one of them free. The positions in the
  // messages therefore run from 0 to 2046.
  for (int i = 0; i < 2047; ++i) ASSERT_EQ(Modem->QueueEvent(std::make_unique<TModemEvent>(evDTMF, '1')), 0);
  EXPECT_EQ(Messages.front(), (TDebugMessage{5, "Queued event $2011 at position 0"}));
  EXPECT_EQ(Messages.back(), (TDebugMessage{5, "Queued event $2011 at position 2046"}));
  EXPECT_EQ(Modem->LastError, leNone);

  destroyedEvents = 0;
  Messages.clear();
  EXPECT_EQ(Modem->QueueEvent(std::make_unique<TCountedEvent>(evDTMF)), -1);
  EXPECT_EQ(Messages, (std::vector<TDebugMessage>{{4, "Event queue full, ignoring event"}}));
  EXPECT_EQ(Modem->LastError, leQueueFull);
  // The queue takes ownership even when it refuses: the event is already destroyed when QueueEvent
  // returns -1.
  EXPECT_EQ(destroyedEvents, 1);
  EXPECT_EQ(Modem->QueuedEventCount(), 2047);

  // Told once, however many more are refused, until the ring has emptied.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Modem->QueueEvent(std::make_unique<TModemEvent>(evDTMF, '2')), -1);
  // Only the message is held back. The 100 further refusals still return -1 and leave leQueueFull.
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Modem->LastError, leQueueFull);
  EXPECT_EQ(Modem->ProcessEvents(), 0);
  Messages.clear();
  // One more than fits: 2047 events are queued, the last is refused, and since the ring was empty
  // in between the message is given again.
  for (int i = 0; i < 2048; ++i) Modem->QueueEvent(std::make_unique<TModemEvent>(evDTMF, '3'));
  EXPECT_TRUE(Logged(4, "Event queue full, ignoring event"));
}

TEST_F(QueueFixture, AnEmptyQueueFailsToGiveAnEventButProcessesToSuccess) {
  std::unique_ptr<TModemEvent> event;
  EXPECT_EQ(Modem->UnqueueEvent(event), -1);
  EXPECT_EQ(Modem->LastError, leQueueEmpty);
  EXPECT_EQ(event, nullptr);
  // For ProcessEvents an empty queue is the normal end, so it returns 0 and clears the
  // leQueueEmpty that the call above left.
  EXPECT_EQ(Modem->ProcessEvents(), 0);
  EXPECT_EQ(Modem->LastError, leNone);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(QueueFixture, PositionsWrapAroundTheRing) {
  std::unique_ptr<TModemEvent> event;
  // Each round uses up one position, so after 2048 rounds the next event is back at position 0.
  for (int i = 0; i < 2048; ++i) {
    ASSERT_EQ(Modem->QueueEvent(std::make_unique<TModemEvent>(i)), 0);
    ASSERT_EQ(Modem->UnqueueEvent(event), 0);
    ASSERT_EQ(event->Event, i);
  }
  Messages.clear();
  Modem->QueueEvent(std::make_unique<TModemEvent>(evRing));
  Modem->UnqueueEvent(event);
  EXPECT_EQ(Messages, (std::vector<TDebugMessage>{{5, "Queued event $200F at position 0"},
                                                  {5, "Unqueued event $200F at position 0"}}));
}

TEST_F(QueueFixture, EventsComeOutInOrderAndTheComponentDestroysWhatIsLeft) {
  destroyedEvents = 0;
  for (int code : {1, 2, 3}) Modem->QueueEvent(std::make_unique<TCountedEvent>(code));
  std::unique_ptr<TModemEvent> event;
  Modem->UnqueueEvent(event);
  EXPECT_EQ(event->Event, 1);
  // An event taken out belongs to the caller, and this destroys the first of the three. The other
  // two go with the component.
  event.reset();
  Modem.reset();
  EXPECT_EQ(destroyedEvents, 3);
}

TEST_F(QueueFixture, GotEventShowsTheDataCharacter) {
  LinkProbe()->EventResult = 0;
  TEventData data{'5'};
  Modem->HandleEvent(evDTMF, data);
  EXPECT_EQ(Messages.front(), (TDebugMessage{5, "Got event $2011 with data <5>"}));
}

// The dispatch: the driver first, then OnEvent, then the default by state.
struct DispatchCase {
  int32_t State;
  int32_t Event;
  // Anything but mrNotHandled ends the dispatch here, and the handler isn't called.
  int32_t DriverResult;
  std::optional<int32_t> HandlerResult;  // none: no OnEvent
  bool IgnoreSilence;
  int32_t Expected;
  // The stops the driver must have been asked for, in order; empty when the default leaves the
  // driver alone.
  std::vector<std::string> Stops;
};

TEST_F(QueueFixture, DispatchAsksDriverThenHandlerThenTheDefaultByState) {
  // The defaults show in the last columns. Busy while dialing calls StopDialing and returns its 7.
  // A quiet line while recording does the same with StopRecording, unless RecIgnoreSilence turns
  // it into a plain 0. A stop request stops the waiting but returns 0 instead of the 7. An event
  // that means nothing in the current state, such as a ring while playing, stays mrNotHandled.
  const DispatchCase cases[] = {
      {stDialing, evBusy, 0, 5, false, 0, {}},             // the driver handled it
      {stDialing, evBusy, mrNotHandled, 5, false, 5, {}},  // the handler did
      {stDialing, evBusy, mrNotHandled, mrNotHandled, false, 7, {"StopDialing"}},
      {stDialing, evFaxCalling, mrNotHandled, std::nullopt, false, 7, {"StopDialing"}},
      {stPlaying, evDialTone, mrNotHandled, std::nullopt, false, 7, {"StopPlaying"}},
      {stRecording, evSilence, mrNotHandled, std::nullopt, false, 7, {"StopRecording"}},
      {stRecording, evQuiet, mrNotHandled, std::nullopt, true, 0, {}},
      {stRecording, evQuiet, mrNotHandled, std::nullopt, false, 7, {"StopRecording"}},
      {stWaiting, evRing, mrNotHandled, std::nullopt, false, 7, {"StopWaiting"}},
      {stWaiting, evStopRequest, mrNotHandled, std::nullopt, false, 0, {"StopWaiting"}},
      {stIdle, evStopRequest, mrNotHandled, std::nullopt, false, 0, {}},
      {stPlaying, evRing, mrNotHandled, std::nullopt, false, mrNotHandled, {}},
      {stWaiting, evDTMF, mrNotHandled, std::nullopt, false, mrNotHandled, {}},
      {stDialing, evTimeLimit, mrNotHandled, std::nullopt, false, mrNotHandled, {}},
  };
  TProbeDriver* driver = LinkProbe();
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.State << " event " << std::hex << c.Event);
    driver->EventResult = c.DriverResult;
    driver->Stops.clear();
    Modem->Profile()->RecIgnoreSilence = c.IgnoreSilence;
    bool handlerCalled = false;
    // The handler of the row before refers to variables of that round, so it is removed before the
    // next event.
    Modem->OnEvent = nullptr;
    if (c.HandlerResult)
      Modem->OnEvent = [&](classes::TObject*, int32_t, TEventData& Data, int32_t& Result) {
        handlerCalled = true;
        EXPECT_EQ(Data[0], 'd');
        // The result starts as mrNotHandled, so a handler that doesn't touch it has declined the
        // event.
        EXPECT_EQ(Result, mrNotHandled);
        Result = *c.HandlerResult;
      };
    Modem->SetState(c.State);
    TEventData data{'d'};
    EXPECT_EQ(Modem->HandleEvent(c.Event, data), c.Expected);
    EXPECT_EQ(data[0], 'd');
    // The handler runs only if there is one and the driver has declined.
    EXPECT_EQ(handlerCalled, c.HandlerResult && c.DriverResult == mrNotHandled);
    EXPECT_EQ(driver->Stops, c.Stops);
  }
}

TEST_F(QueueFixture, AnUnknownEventIsReportedWithItsZeroCharacter) {
  LinkProbe();
  Modem->SetState(stDialing);
  Messages.clear();
  TEventData data{};
  EXPECT_EQ(Modem->HandleEvent(evDialTone, data), -2);
  const char text[] = "Got unknown event $2003 with data <\0>";
  // The length is given because the text contains a NUL. sizeof counts the closing NUL as well,
  // hence the - 1.
  EXPECT_TRUE(Logged(3, std::string(text, sizeof text - 1)));
}

TEST_F(QueueFixture, StopInIdleLeavesTheDriverAlone) {
  TProbeDriver* driver = LinkProbe();
  Modem->LastError = leUnexpectedAnswer;
  // Stop clears an older error even when there is nothing to stop.
  EXPECT_EQ(Modem->Stop(), 0);
  EXPECT_EQ(Modem->LastError, leNone);
  EXPECT_TRUE(driver->Stops.empty());
}

TEST_F(QueueFixture, WithoutDriverTheDispatchReportsAndGoesOnToTheHandler) {
  int32_t seen = 0;
  Modem->OnEvent = [&](classes::TObject*, int32_t Event, TEventData&, int32_t& Result) {
    seen = Event;
    Result = 0;
  };
  TEventData data{};
  // The missing driver is an error for LastError only. The handler's 0 is still the result, so an
  // application can deal with events before a driver is set.
  EXPECT_EQ(Modem->HandleEvent(evBusy, data), 0);
  EXPECT_EQ(seen, evBusy);
  EXPECT_TRUE(Logged(4, "HandleEvent: No modem name specified, unable to complete operation"));
  EXPECT_EQ(Modem->LastError, leNoModemName);
}

TEST_F(QueueFixture, AHandlerThatRaisesIsReportedAndItsResultKept) {
  LinkProbe();
  Modem->OnEvent = [](classes::TObject*, int32_t, TEventData&, int32_t& Result) {
    Result = 9;
    throw std::runtime_error("handler broke");
  };
  TEventData data{};
  // The handler had set 9 before it threw, and that value is returned instead of being replaced by
  // a failure.
  EXPECT_EQ(Modem->HandleEvent(evBusy, data), 9);
  EXPECT_TRUE(Logged(4, "HandleEvent: handler broke"));
}

TEST_F(QueueFixture, TheNullDriverMakesProcessingFailAtTheFirstEvent) {
  Modem->SetDriver(new TNoModem(Modem.get()));
  destroyedEvents = 0;
  Modem->QueueEvent(std::make_unique<TCountedEvent>(evBusy));
  Modem->QueueEvent(std::make_unique<TCountedEvent>(evRing));
  Messages.clear();
  // A handler result of -1 from the driver counts as failure and ends the processing. The failed
  // event is used up and not put back, so the next call starts with the ring event.
  EXPECT_EQ(Modem->ProcessEvents(), -1);
  EXPECT_EQ(Modem->LastError, leEventFailed);
  EXPECT_EQ(destroyedEvents, 1);
  EXPECT_EQ(Modem->QueuedEventCount(), 1);  // the one behind it waits for the next call
  EXPECT_EQ(Messages.back(), (TDebugMessage{4, "Could not handle event, something failed"}));
  EXPECT_TRUE(Logged(4, "HandleEvent called"));
}

TEST_F(QueueFixture, ProcessingHandlesEveryEventInOrder) {
  std::vector<int32_t> handled;
  LinkProbe();
  Modem->OnEvent = [&](classes::TObject*, int32_t Event, TEventData&, int32_t& Result) {
    handled.push_back(Event);
    Result = 0;
  };
  for (int32_t code : {evBusy, evRing, evDTMF}) Modem->QueueEvent(std::make_unique<TModemEvent>(code));
  EXPECT_EQ(Modem->ProcessEvents(), 0);
  EXPECT_EQ(handled, (std::vector<int32_t>{evBusy, evRing, evDTMF}));
  EXPECT_EQ(Modem->QueuedEventCount(), 0);
}

TEST_F(QueueFixture, PortErrorOnTheOwnThreadReportsAndQueues) {
  Modem->PortError(nullptr, 5);
  // The report comes before the queueing, and the test below expects the same order after the
  // delay.
  EXPECT_EQ(Messages, (std::vector<TDebugMessage>{{4, "Port error detected (5)"},
                                                  {5, "Queued event $4005 at position 0"}}));
}

TEST_F(QueueFixture, PortErrorFromAWorkerIsQueuedThereAndReportedAtTheNextYield) {
  std::thread worker([&] { Modem->PortError(nullptr, 5); });
  // The join comes before the checks, so the event is certain to be queued by then.
  worker.join();
  EXPECT_EQ(Modem->QueuedEventCount(), 1);
  // Messages are handed out only on the modem's own thread. The worker leaves the event in the
  // queue and its two messages for the next Yield.
  EXPECT_TRUE(Messages.empty());
  Modem->Yield();
  EXPECT_EQ(Messages, (std::vector<TDebugMessage>{{4, "Port error detected (5)"},
                                                  {5, "Queued event $4005 at position 0"}}));
  std::unique_ptr<TModemEvent> event;
  ASSERT_EQ(Modem->UnqueueEvent(event), 0);
  EXPECT_EQ(event->Event, evPortError);
}

TEST_F(QueueFixture, ConcurrentProducersLoseNoEvent) {
  // Three threads make 1500 events, fewer than the 2047 the ring holds. None can be refused for
  // lack of room, so a missing one would be a loss.
  constexpr int kPerThread = 500;
  std::vector<std::thread> workers;
  for (int t = 0; t < 3; ++t)
    workers.emplace_back([&] {
      for (int i = 0; i < kPerThread; ++i) Modem->PortError(nullptr, 1);
    });
  int taken = 0;
  std::unique_ptr<TModemEvent> event;
  while (taken < 3 * kPerThread) {
    // A failure only means that the ring is empty at the moment, so the loop asks again until all
    // 1500 have come.
    if (Modem->UnqueueEvent(event) == 0) {
      ASSERT_EQ(event->Event, evPortError);
      ++taken;
    }
  }
  for (auto& w : workers) w.join();
  EXPECT_EQ(Modem->QueuedEventCount(), 0);
}
