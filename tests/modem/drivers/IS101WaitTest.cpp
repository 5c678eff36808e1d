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
  TDriverRig<TIS101> rig;
  TVoiceModem& modem = rig.Modem();
  TIS101& driver = rig.Driver();
  modem::testkit::TPtyPeer& peer = rig.Peer();

  IS101Wait() { rig.Profile().DialTimeOut = 0; }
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
    modem.LastError = leNone;
    const size_t seen = rig.Events().size();
    peer.Answer("ATDP123\r", c.Reply);
    EXPECT_EQ(driver.Dial("123"), c.Result);
    EXPECT_EQ(modem.LastError, c.LastError);
    EXPECT_EQ(
        std::vector<TSeenEvent>(rig.Events().begin() + static_cast<std::ptrdiff_t>(seen), rig.Events().end()),
        c.Events);
    EXPECT_EQ(modem.State(), stIdle);
    EXPECT_TRUE(rig.PeerDone()) << peer.Failure();
  }
  EXPECT_EQ(rig.States()[0], stDialing);
}

TEST_F(IS101Wait, ABusyLineStopsDialingUnlessTheApplicationHandlesTheEvent) {
  peer.Answer("ATDP5\r", "BUSY\r\n");
  EXPECT_EQ(driver.Dial("5"), 0x4D00);
  EXPECT_EQ(rig.Events(), (std::vector<TSeenEvent>{{evBusy, 0}}));

  rig.HandleEvent = [](int32_t Event, int32_t& Result) {
    if (Event == evBusy) Result = 0;
  };
  peer.Answer("ATDP5\r", "BUSY\r\n");
  EXPECT_EQ(driver.Dial("5"), 0);
  EXPECT_FALSE(driver.DialStopped());
}

TEST_F(IS101Wait, DialTimeOutQueuesTheTimeLimitAndStops) {
  rig.Profile().DialTimeOut = 1;
  rig.Profile().DialMode = "T";
  peer.Expect("ATDT0\r");
  EXPECT_EQ(driver.Dial("0"), 0x4D00);
  // Queued for the next loop's ProcessEvents: the stop ends this one first.
  EXPECT_EQ(rig.TakeQueued(), (std::vector<TSeenEvent>{{evTimeLimit, 0}}));
  EXPECT_EQ(rig.States(), (std::vector<int32_t>{stDialing, stIdle}));
}

TEST_F(IS101Wait, AStopBeforeDialHasNoEffect) {
  driver.StopDialing();
  peer.Answer("ATDP7\r", "OK\r\n");
  EXPECT_EQ(driver.Dial("7"), 0);
}

TEST_F(IS101Wait, AStopFromAHandlerEndsDialing) {
  rig.OnYield = [&] { modem.Stop(); };
  peer.Expect("ATDP7\r");
  EXPECT_EQ(driver.Dial("7"), 0x4D00);
  EXPECT_EQ(modem.State(), stIdle);
}

TEST_F(IS101Wait, DialRefusesANumberThatCouldEndTheCommandLine) {
  EXPECT_EQ(driver.Dial("1\rATH"), -1);
  EXPECT_EQ(modem.LastError, leFormat);
  EXPECT_EQ(peer.Received(), "");
  EXPECT_EQ(modem.State(), stIdle);
}

TEST_F(IS101Wait, DialEndsWhenALineCannotBeRead) {
  peer.Answer("ATDP7\r", "BU");  // no line end: the read times out
  EXPECT_EQ(driver.Dial("7"), -1);
  EXPECT_TRUE(rig.HasMessage(4, "TimeOut while reading data from modem"));
  EXPECT_EQ(modem.State(), stIdle);
}

TEST_F(IS101Wait, WaitEndsOnlyWhenStopped) {
  // By its time limit, after queuing the time-limit event.
  EXPECT_EQ(driver.Wait(30), 0x4D00);
  EXPECT_EQ(rig.Events(), (std::vector<TSeenEvent>{{evTimeLimit, 0}}));
  EXPECT_EQ(rig.States(), (std::vector<int32_t>{stWaiting, stIdle}));

  // By a stop request from the application, with no time limit.
  int yields = 0;
  rig.OnYield = [&] {
    if (++yields == 5) modem.StopWaiting();
  };
  EXPECT_EQ(driver.Wait(0), 0x4D00);
  EXPECT_EQ(rig.Events().size(), 1u);
}

TEST_F(IS101Wait, WaitPassesDLECodesOnAndDropsOtherBytes) {
  // The busy tone stops waiting through the modem's default event handling.
  peer.Send(
      "x\x10"
      "5\x10"
      "b");
  EXPECT_EQ(driver.Wait(5000), 0x4D00);
  EXPECT_EQ(rig.Events(), (std::vector<TSeenEvent>{{evDTMF, '5'}, {evBusy, 0}}));
  EXPECT_TRUE(rig.HasMessage(3, "Unexpected byte x from voice modem"));
  EXPECT_TRUE(rig.HasMessage(5, "Read: <DLE> <5>"));
  EXPECT_TRUE(rig.HasMessage(5, "Read: <DLE> <b>"));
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
    peer.Send(c.Sent);
    EXPECT_EQ(driver.WaitAnswer("OK", 5000), c.Result);
    EXPECT_EQ(modem.State(), stIdle);
  }
  EXPECT_TRUE(rig.HasMessage(5, "Wait: HELLO"));
  EXPECT_TRUE(rig.HasMessage(5, "Wait: "));
  EXPECT_TRUE(rig.HasMessage(3, "Unexpected byte \x11 from voice modem"));
}

TEST_F(IS101Wait, WaitAnswerPassesDLECodesAndTimesOut) {
  peer.Send(
      "\x10"
      "1");
  EXPECT_EQ(driver.WaitAnswer("OK", 50), 0x4D00);
  EXPECT_EQ(rig.Events(), (std::vector<TSeenEvent>{{evDTMF, '1'}, {evTimeLimit, 0}}));

  driver.StopWaiting();  // cleared when the next wait starts
  int yields = 0;
  rig.OnYield = [&] {
    if (++yields == 3) modem.Stop();
  };
  EXPECT_EQ(driver.WaitAnswer("OK", 0), 0x4D00);
}

// With nothing watching the characters one by one (no OnYield, OnReadChar or trace) WaitAnswer takes
// them in runs; it must end at the same line and pass the same codes on as with a watcher.
TEST_F(IS101Wait, WaitAnswerEndsAtTheSameLineInRunsAsCharacterByCharacter) {
  const std::string overlong(TVoiceModem::MaxAnswerLength + 600, 'O');  // kept to its bound: no answer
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
  const TNotifyEvent watcher = modem.OnYield;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sent.substr(0, 40));
    std::vector<std::pair<std::vector<TSeenEvent>, std::vector<std::string>>> seen;
    for (const bool watched : {false, true}) {
      modem.OnYield = watched ? watcher : nullptr;
      const size_t events = rig.Events().size();
      const size_t messages = rig.MessagesAt(3).size();
      peer.Send(c.Sent);
      EXPECT_EQ(driver.WaitAnswer("OK", 5000), c.Result) << (watched ? "watched" : "in runs");
      const std::vector<std::string> reports = rig.MessagesAt(3);
      seen.emplace_back(
          std::vector(rig.Events().begin() + static_cast<ptrdiff_t>(events), rig.Events().end()),
          std::vector(reports.begin() + static_cast<ptrdiff_t>(messages), reports.end()));
    }
    EXPECT_EQ(seen[0], seen[1]);
  }
  EXPECT_TRUE(rig.HasMessage(3, "Unexpected byte \x13 from voice modem"));
}

// Waits block on the port instead of sleeping in PortReadDelay steps: what the modem sends ends them
// at once, Wake ends them from another thread, and a yield handler still gets its turn every delay.
TEST_F(IS101Wait, WaitsBlockOnThePortAndWakeUp) {
  using Clock = std::chrono::steady_clock;
  using namespace std::chrono_literals;
  rig.Profile().PortReadDelay = 60000;  // a sleeping wait would outlast the test's patience
  rig.Profile().PortTimeOut = 0;
  modem.OnYield = nullptr;
  {
    auto later = std::async(std::launch::async, [&] {
      std::this_thread::sleep_for(50ms);
      peer.Send(
          "\x10"
          "b");
    });
    const auto started = Clock::now();
    EXPECT_EQ(driver.Wait(0), mrStopped);  // the busy tone ends the wait
    EXPECT_LT(Clock::now() - started, 10s);
  }
  {
    const std::thread::id owner = std::this_thread::get_id();
    std::thread::id wokenOn;
    modem.SetOnWake([&](classes::TObject*) {
      wokenOn = std::this_thread::get_id();
      modem.Stop();
    });
    auto later = std::async(std::launch::async, [&] {
      std::this_thread::sleep_for(50ms);
      modem.Wake();
    });
    const auto started = Clock::now();
    EXPECT_EQ(driver.Wait(0), mrStopped);
    EXPECT_LT(Clock::now() - started, 10s);
    EXPECT_EQ(wokenOn, owner) << "the wake handler runs on the thread that waits";
  }
  int turns = 0;
  rig.Profile().PortReadDelay = 10;
  rig.OnYield = [&] { ++turns; };
  modem.OnYield = [&](classes::TObject*) { rig.OnYield(); };
  EXPECT_EQ(driver.Wait(300), mrStopped);
  EXPECT_GE(turns, 10) << "the yield handler's turn comes about every 10 ms";
}
