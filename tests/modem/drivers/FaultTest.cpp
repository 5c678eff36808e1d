// The modem vanishes (the far side of the line closes) while a driver operation runs: the operation
// ends soon with its failure or its stop result, the voice modem is idle again, a recording keeps
// every byte that arrived, the line error is reported once and nothing spins afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "modem/drivers/IS101.h"
#include "modem/drivers/USRobotics.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/CommPort.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/UniqueFd.h"
#include "tests/modem/drivers/DriverRig.h"
#include "tests/support/ProcessorTime.h"

using namespace modem;
using modem::testkit::TDriverRig;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// Far longer than any operation takes once the line is gone (the rig's port time-out is 1 s), yet
// short enough that a hang fails the test instead of stalling the run.
constexpr auto kEndsWithin = 15s;
// The watchdog stops an operation that outlives this, so a hang shows as a failure.
constexpr auto kHang = 25s;

// Voice data with DLE in it: what the modem sends (each DLE doubled) and what the recording must hold.
struct TVoiceData {
  std::string Framed;
  std::string Plain;
};

TVoiceData MakeVoiceData(size_t Size) {
  TVoiceData data;
  for (size_t i = 0; i < Size; ++i) {
    const char byte = static_cast<char>((i * 7 + i / 256 + 3) & 0xFF);
    data.Plain.push_back(byte);
    data.Framed.push_back(byte);
    if (byte == 0x10) data.Framed.push_back(byte);
  }
  return data;
}

template <typename D>
class ModemVanishes : public ::testing::Test {
 protected:
  ModemVanishes() {
    rig_.OnYield = [this] { OnYield(); };
  }

  // Closes the far side of the line; returns once it is closed.
  void Vanish() {
    if (vanished_) return;
    vanished_ = true;
    rig_.Peer().HangUp();
    EXPECT_TRUE(rig_.Peer().Finished()) << rig_.Peer().Failure();
  }

  // Runs Operation (a driver operation on the rig) and checks what every one of them must do when
  // the modem has gone: it ends soon, with -1 or the stop result, and leaves the voice modem idle.
  template <typename F>
  int32_t RunsToItsEnd(F Operation) {
    started_ = Clock::now();
    running_ = true;
    watchdogFired_ = false;
    const int32_t result = Operation();
    running_ = false;
    const auto took = Clock::now() - started_;
    EXPECT_FALSE(watchdogFired_) << "the operation did not end by itself: it was stopped after "
                                 << std::chrono::duration_cast<std::chrono::seconds>(kHang).count() << " s";
    EXPECT_LT(took, kEndsWithin);
    EXPECT_TRUE(result == mrFailed || result == mrStopped) << result;
    EXPECT_EQ(rig_.Modem().State(), stIdle);
    return result;
  }

  // After the line has gone: a quiet moment costs (next to) no processor time, and the loss of the
  // line has been reported exactly once.
  void QuietAndReportedOnce() {
    const double cpuBefore = testsupport::ProcessorSeconds();
    const auto wallBefore = Clock::now();
    std::this_thread::sleep_for(300ms);
    const double cpu = testsupport::ProcessorSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    EXPECT_LT(cpu, wall / 2) << "something spins after the line went away";
    rig_.Modem().Yield();  // delivers a report that a worker thread left for the owning thread
    int reports = 0;
    for (const std::string& text : rig_.MessagesAt(4))
      if (text.starts_with("Port error detected")) ++reports;
    EXPECT_EQ(reports, 1);
  }

  // Stops an operation that hangs; the test then fails in RunsToItsEnd.
  void OnYield() {
    if (!running_) return;
    if (beforeEachYield_) beforeEachYield_();
    if (!watchdogFired_ && Clock::now() - started_ > kHang) {
      watchdogFired_ = true;
      rig_.Modem().Stop();
    }
  }

  TDriverRig<D> rig_;
  std::function<void()> beforeEachYield_;
  bool vanished_ = false;

 private:
  Clock::time_point started_;
  bool running_ = false;
  bool watchdogFired_ = false;
};

using Drivers = ::testing::Types<TIS101, TUSRobotics>;
TYPED_TEST_SUITE(ModemVanishes, Drivers);

TYPED_TEST(ModemVanishes, WhileWaitingWithoutATimeLimit) {
  this->beforeEachYield_ = [this] {
    if (this->rig_.Modem().State() == stWaiting) this->Vanish();
  };
  this->RunsToItsEnd([this] { return this->rig_.Driver().Wait(0); });
  ASSERT_TRUE(this->vanished_);
  this->QuietAndReportedOnce();
  // Waiting again on the gone line ends as soon.
  this->RunsToItsEnd([this] { return this->rig_.Driver().Wait(0); });
  this->RunsToItsEnd([this] { return this->rig_.Driver().WaitAnswer("RING", 0); });
  this->QuietAndReportedOnce();
}

TYPED_TEST(ModemVanishes, WhileDialling) {
  this->rig_.Profile().DialTimeOut = 60;  // the dial's own limit must not be what ends it
  this->rig_.Peer().Expect("ATDP5551234\r");
  this->beforeEachYield_ = [this] {
    if (this->rig_.Modem().State() == stDialing && this->rig_.Peer().Finished(0ms)) this->Vanish();
  };
  this->RunsToItsEnd([this] { return this->rig_.Driver().Dial("5551234"); });
  ASSERT_TRUE(this->vanished_);
  this->QuietAndReportedOnce();
}

TYPED_TEST(ModemVanishes, WhilePlaying) {
  const TVoiceData data = MakeVoiceData(64 * 1024);
  rtl::TMemoryStream stream(std::vector<uint8_t>(data.Plain.begin(), data.Plain.end()));
  this->beforeEachYield_ = [this] {
    if (this->rig_.Modem().State() == stPlaying && this->rig_.Peer().Received().size() >= 2000)
      this->Vanish();
  };
  this->RunsToItsEnd([&] { return this->rig_.Driver().PlayStream(stream, 8000 * 8); });
  ASSERT_TRUE(this->vanished_);
  // What reached the modem before it went is the start of the framed data, nothing else.
  const std::string received = this->rig_.Peer().Received();
  EXPECT_EQ(received, data.Framed.substr(0, received.size()));
  // The application ends the play as usual; on the gone line that fails at once.
  EXPECT_EQ(this->RunsToItsEnd([this] { return this->rig_.Driver().StopPlayStream(); }), mrFailed);
  this->QuietAndReportedOnce();
}

TYPED_TEST(ModemVanishes, WhileRecordingKeepsEveryByteReceived) {
  // Three full chunks of a tenth of a second and an unfinished one.
  const TVoiceData data = MakeVoiceData(3 * 800 + 600);
  this->rig_.Peer().Send(data.Framed);
  // The test's own view of the line: the bytes the port has not taken from the device yet.
  rtl::UniqueFd slave(::open(this->rig_.Peer().DeviceName().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK));
  ASSERT_TRUE(slave.IsOpen());
  const auto notYetTaken = [fd = slave.Get()] {
    int count = 0;
    return ::ioctl(fd, FIONREAD, &count) == 0 ? count : -1;
  };
  // At the recording's first turn, every byte sent is in the port's buffer: the line goes away
  // then, so the recording has to take all of it from the buffer after the loss was noticed.
  // Closing the master drops what the kernel still holds, and a write to the master reaches the
  // slave's queue a moment later, so the port must have had some of it and the queue must have
  // stayed empty for a while.
  this->beforeEachYield_ = [&] {
    if (this->vanished_ || this->rig_.Modem().State() != stRecording) return;
    const auto deadline = Clock::now() + 10s;
    auto settled = Clock::now();
    while (Clock::now() - settled < 50ms && Clock::now() < deadline) {
      if (!this->rig_.Peer().Finished(0ms) || !this->rig_.Modem().Port()->InputPending() ||
          notYetTaken() != 0)
        settled = Clock::now();
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_LT(Clock::now(), deadline) << "the port did not take the data in";
    this->Vanish();
    while (this->rig_.Modem().QueuedEventCount() == 0 && Clock::now() < deadline)
      std::this_thread::sleep_for(1ms);
    EXPECT_GT(this->rig_.Modem().QueuedEventCount(), 0) << "the port did not notice the line going";
  };
  rtl::TMemoryStream recorded;
  EXPECT_EQ(this->RunsToItsEnd([&] { return this->rig_.Driver().RecordStream(recorded, 8000 * 8); }),
            mrFailed);
  slave.Reset();
  ASSERT_TRUE(this->vanished_);
  const std::string kept(recorded.Bytes().begin(), recorded.Bytes().end());
  EXPECT_EQ(kept.size(), data.Plain.size());
  EXPECT_TRUE(kept == data.Plain) << "the recording differs from what the modem sent";
  this->QuietAndReportedOnce();
}

// The US Robotics driver sends its nine voice settings one after another, going on after each
// refusal: on a gone line they all fail at once instead of each waiting for its answer.
TEST(USRoboticsModemVanishes, BeforeTheVoiceSettings) {
  TDriverRig<TUSRobotics> rig;
  rig.Profile().PortTimeOut = 2;
  rig.Peer().HangUp();
  ASSERT_TRUE(rig.Peer().Finished());
  const auto started = Clock::now();
  EXPECT_EQ(rig.Driver().InitVoice(), mrOk);  // its result does not depend on the answers
  EXPECT_LT(Clock::now() - started, 9 * 2s) << "each command waited for its answer";
  EXPECT_EQ(rig.Modem().State(), stIdle);
  EXPECT_EQ(rig.Driver().Init(), mrFailed);
}

}  // namespace
