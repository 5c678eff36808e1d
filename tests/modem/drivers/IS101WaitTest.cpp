#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "modem/drivers/IS101.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemProfile.h"
#include "tests/modem/drivers/DriverRig.h"

using namespace modem;
using modem::testkit::TDriverRig;
using modem::testkit::TSeenEvent;

namespace {

struct IS101Wait : ::testing::Test {
  TDriverRig<TIS101> Rig;
  TVoiceModem& Modem = Rig.Modem();
  TIS101& Driver = Rig.Driver();
  modem::testkit::TPtyPeer& Peer = Rig.Peer();

  IS101Wait() { Rig.Profile().DialTimeOut = 0; }
};

}  // namespace

TEST_F(IS101Wait, DialSendsModeAndNumberAndEndsAtTheAnswer) {
  struct Case {
    const char* Reply;
    int32_t Result;
    std::vector<TSeenEvent> Events;
    int32_t LastError;
  } cases[] = {
      // The echo, empty lines and RINGING keep it waiting.
      {"ATDP123\r\n\r\nRINGING\r\nOK\r\n", 0, {}, leNone},
      {"VCON\r\n", 0, {}, leNone},
      {"NO ANSWER\r\n", 0, {{evNoAnswer, 0}}, leNone},
      {"NO DIALTONE\r\n", 0, {{evNoDialTone, 0}}, leNone},
      {"NO DIAL TONE\r\n", 0, {{evNoDialTone, 0}}, leNone},
      {"CONNECT\r\n", -1, {}, leUnexpectedAnswer},
      {"NO CARRIER\r\n", -1, {}, leUnexpectedAnswer},
      {"RING\r\n", -1, {}, leUnexpectedAnswer},
      {"WHATEVER\r\n", -1, {}, leUnexpectedAnswer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Reply);
    Modem.LastError = leNone;
    const size_t seen = Rig.Events().size();
    Peer.Answer("ATDP123\r", c.Reply);
    EXPECT_EQ(Driver.Dial("123"), c.Result);
    EXPECT_EQ(Modem.LastError, c.LastError);
    EXPECT_EQ(
        std::vector<TSeenEvent>(Rig.Events().begin() + static_cast<std::ptrdiff_t>(seen), Rig.Events().end()),
        c.Events);
    EXPECT_EQ(Modem.State(), stIdle);
    EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
  }
  EXPECT_EQ(Rig.States()[0], stDialing);
}

TEST_F(IS101Wait, ABusyLineStopsDialingUnlessTheApplicationHandlesTheEvent) {
  Peer.Answer("ATDP5\r", "BUSY\r\n");
  EXPECT_EQ(Driver.Dial("5"), 0x4D00);
  EXPECT_EQ(Rig.Events(), (std::vector<TSeenEvent>{{evBusy, 0}}));

  Rig.HandleEvent = [](int32_t Event, int32_t& Result) {
    if (Event == evBusy) Result = 0;
  };
  Peer.Answer("ATDP5\r", "BUSY\r\n");
  EXPECT_EQ(Driver.Dial("5"), 0);
  EXPECT_FALSE(Driver.DialStopped());
}

TEST_F(IS101Wait, DialTimeOutQueuesTheTimeLimitAndStops) {
  Rig.Profile().DialTimeOut = 1;
  Rig.Profile().DialMode = "T";
  Peer.Expect("ATDT0\r");
  EXPECT_EQ(Driver.Dial("0"), 0x4D00);
  // Queued for the next loop's ProcessEvents: the stop ends this one first.
  EXPECT_EQ(Rig.TakeQueued(), (std::vector<TSeenEvent>{{evTimeLimit, 0}}));
  EXPECT_EQ(Rig.States(), (std::vector<int32_t>{stDialing, stIdle}));
}

TEST_F(IS101Wait, AStopBeforeDialHasNoEffect) {
  Driver.StopDialing();
  Peer.Answer("ATDP7\r", "OK\r\n");
  EXPECT_EQ(Driver.Dial("7"), 0);
}

TEST_F(IS101Wait, AStopFromAHandlerEndsDialing) {
  Rig.OnYield = [&] { Modem.Stop(); };
  Peer.Expect("ATDP7\r");
  EXPECT_EQ(Driver.Dial("7"), 0x4D00);
  EXPECT_EQ(Modem.State(), stIdle);
}

TEST_F(IS101Wait, DialRefusesANumberThatCouldEndTheCommandLine) {
  EXPECT_EQ(Driver.Dial("1\rATH"), -1);
  EXPECT_EQ(Modem.LastError, leFormat);
  EXPECT_EQ(Peer.Received(), "");
  EXPECT_EQ(Modem.State(), stIdle);
}

TEST_F(IS101Wait, DialEndsWhenALineCannotBeRead) {
  Peer.Answer("ATDP7\r", "BU");  // no line end: the read times out
  EXPECT_EQ(Driver.Dial("7"), -1);
  EXPECT_TRUE(Rig.HasMessage(4, "TimeOut while reading data from modem"));
  EXPECT_EQ(Modem.State(), stIdle);
}

TEST_F(IS101Wait, WaitEndsOnlyWhenStopped) {
  // By its time limit, after queuing the time-limit event.
  EXPECT_EQ(Driver.Wait(30), 0x4D00);
  EXPECT_EQ(Rig.Events(), (std::vector<TSeenEvent>{{evTimeLimit, 0}}));
  EXPECT_EQ(Rig.States(), (std::vector<int32_t>{stWaiting, stIdle}));

  // By a stop request from the application, with no time limit.
  int yields = 0;
  Rig.OnYield = [&] {
    if (++yields == 5) Modem.StopWaiting();
  };
  EXPECT_EQ(Driver.Wait(0), 0x4D00);
  EXPECT_EQ(Rig.Events().size(), 1u);
}

TEST_F(IS101Wait, WaitPassesDLECodesOnAndDropsOtherBytes) {
  // The busy tone stops waiting through the modem's default event handling.
  Peer.Send(
      "x\x10"
      "5\x10"
      "b");
  EXPECT_EQ(Driver.Wait(5000), 0x4D00);
  EXPECT_EQ(Rig.Events(), (std::vector<TSeenEvent>{{evDTMF, '5'}, {evBusy, 0}}));
  EXPECT_TRUE(Rig.HasMessage(3, "Unexpected byte x from voice modem"));
  EXPECT_TRUE(Rig.HasMessage(5, "Read: <DLE> <5>"));
  EXPECT_TRUE(Rig.HasMessage(5, "Read: <DLE> <b>"));
}

TEST_F(IS101Wait, WaitAnswerEndsAtTheFirstRecognisedLine) {
  struct Case {
    const char* Sent;
    int32_t Result;
  } cases[] = {
      {"\r\nOK\r\n", 0x1000},     {"RING\r\n", 0x2011},           // through the answer map
      {"NO CARRIER\r\n", 0x2008}, {"HELLO\r\nVCON\r\n", 0x2012},  // an unknown line is passed over
      {"O\x11K\r\n", 0x1000},                                     // XON does not enter the line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sent);
    Peer.Send(c.Sent);
    EXPECT_EQ(Driver.WaitAnswer("OK", 5000), c.Result);
    EXPECT_EQ(Modem.State(), stIdle);
  }
  EXPECT_TRUE(Rig.HasMessage(5, "Wait: HELLO"));
  EXPECT_TRUE(Rig.HasMessage(5, "Wait: "));
  EXPECT_TRUE(Rig.HasMessage(3, "Unexpected byte \x11 from voice modem"));
}

TEST_F(IS101Wait, WaitAnswerPassesDLECodesAndTimesOut) {
  Peer.Send(
      "\x10"
      "1");
  EXPECT_EQ(Driver.WaitAnswer("OK", 50), 0x4D00);
  EXPECT_EQ(Rig.Events(), (std::vector<TSeenEvent>{{evDTMF, '1'}, {evTimeLimit, 0}}));

  Driver.StopWaiting();  // cleared when the next wait starts
  int yields = 0;
  Rig.OnYield = [&] {
    if (++yields == 3) Modem.Stop();
  };
  EXPECT_EQ(Driver.WaitAnswer("OK", 0), 0x4D00);
}

// With nothing watching the characters one by one (no OnYield, OnReadChar or trace) WaitAnswer takes
// them in runs; it must end at the same line and pass the same codes on as with a watcher.
TEST_F(IS101Wait, WaitAnswerEndsAtTheSameLineInRunsAsCharacterByCharacter) {
  const std::string overlong(TVoiceModem::kMaxAnswerLength + 600, 'O');  // kept to its bound: no answer
  struct Case {
    std::string Sent;
    int32_t Result;
  } cases[] = {
      {"DATE = 0104\r\nNMBR = 5551234\r\nNAME = JOHN DOE\r\nVCON\r\n", 0x2012},
      {"O\rK\r\n", 0x1000},              // a CR inside the line is dropped
      {"A\x13Y\r\nO\x11K\r\n", 0x1000},  // DC1 and DC3 stay out of the line
      {"\x10"
       "5\x10"
       "#NO CARRIER\r\n",
       0x2008},  // each code passed on in its own pass
      {overlong + "\r\nRING\r\n", 0x2011},
  };
  const TNotifyEvent watcher = Modem.OnYield;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sent.substr(0, 40));
    std::vector<std::pair<std::vector<TSeenEvent>, std::vector<std::string>>> seen;
    for (const bool watched : {false, true}) {
      Modem.OnYield = watched ? watcher : nullptr;
      const size_t events = Rig.Events().size();
      const size_t messages = Rig.MessagesAt(3).size();
      Peer.Send(c.Sent);
      EXPECT_EQ(Driver.WaitAnswer("OK", 5000), c.Result) << (watched ? "watched" : "in runs");
      const std::vector<std::string> reports = Rig.MessagesAt(3);
      seen.emplace_back(
          std::vector(Rig.Events().begin() + static_cast<ptrdiff_t>(events), Rig.Events().end()),
          std::vector(reports.begin() + static_cast<ptrdiff_t>(messages), reports.end()));
    }
    EXPECT_EQ(seen[0], seen[1]);
  }
  EXPECT_TRUE(Rig.HasMessage(3, "Unexpected byte \x13 from voice modem"));
}

// Waits block on the port instead of sleeping in PortReadDelay steps: what the modem sends ends them
// at once, Wake ends them from another thread, and a yield handler still gets its turn every delay.
TEST_F(IS101Wait, WaitsBlockOnThePortAndWakeUp) {
  using Clock = std::chrono::steady_clock;
  using namespace std::chrono_literals;
  Rig.Profile().PortReadDelay = 60000;  // a sleeping wait would outlast the test's patience
  Rig.Profile().PortTimeOut = 0;
  Modem.OnYield = nullptr;
  {
    auto later = std::async(std::launch::async, [&] {
      std::this_thread::sleep_for(50ms);
      Peer.Send(
          "\x10"
          "b");
    });
    const auto started = Clock::now();
    EXPECT_EQ(Driver.Wait(0), mrStopped);  // the busy tone ends the wait
    EXPECT_LT(Clock::now() - started, 10s);
  }
  {
    const std::thread::id owner = std::this_thread::get_id();
    std::thread::id wokenOn;
    Modem.SetOnWake([&](classes::TObject*) {
      wokenOn = std::this_thread::get_id();
      Modem.Stop();
    });
    auto later = std::async(std::launch::async, [&] {
      std::this_thread::sleep_for(50ms);
      Modem.Wake();
    });
    const auto started = Clock::now();
    EXPECT_EQ(Driver.Wait(0), mrStopped);
    EXPECT_LT(Clock::now() - started, 10s);
    EXPECT_EQ(wokenOn, owner) << "the wake handler runs on the thread that waits";
  }
  int turns = 0;
  Rig.Profile().PortReadDelay = 10;
  Rig.OnYield = [&] { ++turns; };
  Modem.OnYield = [&](classes::TObject*) { Rig.OnYield(); };
  EXPECT_EQ(Driver.Wait(300), mrStopped);
  EXPECT_GE(turns, 10) << "the yield handler's turn comes about every 10 ms";
}
