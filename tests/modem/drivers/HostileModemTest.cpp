// A modem that misbehaves on purpose (tests/support's TRogueModem): it floods the line with RING
// lines, DLE codes or voice data, ignores stop requests, goes deaf. Every operation still ends within
// its own limits (RecMaxLen, PlayMaxLen, PortTimeOut, a wait's time-out) plus the bound of the stop's
// escalation, says why it failed, and reports a full event queue once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "modem/drivers/IS101.h"
#include "modem/drivers/USRobotics.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/CommPort.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/Streams.h"
#include "tests/support/RogueModem.h"

using namespace modem;
using namespace std::chrono_literals;
using testsupport::TRogueModem;

namespace {

using Clock = std::chrono::steady_clock;

// An operation that outlives this is stopped by the watchdog, so a hang fails instead of stalling.
constexpr auto kHang = 10s;
// How long after its own limit an operation may take to give up on a modem that does not stop: the
// stop's escalation (interrupt, hang-up, line dropped, PortTimeOut for the end of a play) and a loaded
// machine's slack.
constexpr auto kEscalation = 6s;

const std::string kRings = "\r\nRING\r\n";
const std::string kDtmfCodes =
    "\x10"
    "5";
// Voice data without a DLE or a line end in it.
const std::string kVoiceData(800, '\x55');

template <typename D>
class HostileModem : public ::testing::Test {
 protected:
  HostileModem() : modem_(classes::MakeOwned<TVoiceModem>(nullptr)), driver_(*new D(modem_.get())) {
    modem_->SetDriver(&driver_);
    TModemProfile& profile = *modem_->Profile();
    profile.CommandDelay = 0;
    profile.CommandEcho = false;
    profile.PortTimeOut = 2;  // short, yet far beyond a loaded machine's stalls
    profile.RecMaxLen = 1;
    profile.PlayMaxLen = 1;
    profile.PlayDevice = profile.RecDevice = 2;  // the telephone line on either command set
    modem_->OnDebugMsg = [this](classes::TObject*, int32_t Level, const std::string& Text) {
      if (Level == 4) errors_.push_back(Text);
    };
    modem_->OnYield = [this](classes::TObject*) { Watchdog(); };
    modem_->Port()->DeviceName = line_.DeviceName();
    EXPECT_EQ(modem_->Open(), mrOk) << modem_->Port()->LastOpenError();
  }

  // Runs Operation and gives its result; fails the test when it took longer than Limit.
  template <typename F>
  int32_t EndsWithin(Clock::duration Limit, F Operation) {
    started_ = Clock::now();
    watchdogFired_ = false;
    const int32_t result = Operation();
    const auto took = Clock::now() - started_;
    EXPECT_FALSE(watchdogFired_) << "the operation did not end by itself";
    EXPECT_LT(took, Limit) << "it took " << std::chrono::duration<double>(took).count() << " s";
    EXPECT_EQ(modem_->State(), stIdle);
    return result;
  }

  int Reported(std::string_view Text) const {
    int count = 0;
    for (const std::string& e : errors_) count += e.starts_with(Text) ? 1 : 0;
    return count;
  }
  std::string Errors() const {
    std::string all;
    for (const std::string& e : errors_) all += e + "\n";
    return all;
  }

  // Commands that begin playing and recording on this command set.
  std::string StartPlay() const { return driver_.StartPlayCmd; }
  std::string StartRecord() const { return driver_.StartRecCmd; }

  TRogueModem line_;
  classes::TOwned<TVoiceModem> modem_;
  D& driver_;
  std::vector<std::string> errors_;

 private:
  void Watchdog() {
    if (watchdogFired_ || Clock::now() - started_ < kHang) return;
    watchdogFired_ = true;
    modem_->WaitsCancelled = true;
  }

  Clock::time_point started_ = Clock::now();
  bool watchdogFired_ = false;
};

using Drivers = ::testing::Types<TIS101, TUSRobotics>;
TYPED_TEST_SUITE(HostileModem, Drivers);

// The modem goes on streaming after the stop request: RecMaxLen holds, and the operation fails
// saying that the modem did not stop.
TYPED_TEST(HostileModem, RecordingThatDoesNotStop) {
  this->line_.When(this->StartRecord(), "\r\nCONNECT\r\n", kVoiceData);
  rtl::TMemoryStream recording;
  const int32_t result =
      this->EndsWithin(1s + kEscalation, [&] { return this->modem_->RecordVoiceStream(recording); });
  EXPECT_EQ(result, mrFailed);
  EXPECT_GT(recording.Size(), 0);
  EXPECT_EQ(this->Reported("The modem did not stop"), 1) << this->Errors();
}

// A play whose end the modem never acknowledges, with RING lines all the while: PortTimeOut holds.
TYPED_TEST(HostileModem, PlayEndNeverAcknowledgedWhileRinging) {
  this->line_.When(this->StartPlay(), "\r\nCONNECT\r\n", kRings);
  rtl::TMemoryStream voice(std::vector<uint8_t>(1600, 0x55));  // 0.2 s
  const int32_t result =
      this->EndsWithin(1s + kEscalation, [&] { return this->modem_->PlayVoiceStream(voice); });
  EXPECT_EQ(result, mrFailed);
  EXPECT_EQ(this->Reported("The modem did not stop"), 1) << this->Errors();
  EXPECT_LE(this->Reported("Event queue full"), 1) << this->Errors();
}

// PlayMaxLen (1 s) holds while the modem floods DLE codes and then ignores the interrupt.
TYPED_TEST(HostileModem, PlayMaxLenHoldsAgainstAFloodOfCodes) {
  this->line_.When(this->StartPlay(), "\r\nCONNECT\r\n", kDtmfCodes);
  rtl::TMemoryStream voice(std::vector<uint8_t>(80000, 0x55));  // 10 s of 8-bit data, 42 s of GSM
  const int32_t result =
      this->EndsWithin(1s + kEscalation, [&] { return this->modem_->PlayVoiceStream(voice); });
  EXPECT_EQ(result, mrFailed);
  EXPECT_LT(voice.Position(), voice.Size());
  EXPECT_EQ(this->Reported("The modem did not stop"), 1) << this->Errors();
  EXPECT_LE(this->Reported("Event queue full"), 1) << this->Errors();
}

// Floods during waits and exchanges, and a modem gone deaf: each ends by its own limit, and a full
// queue is told once.
TYPED_TEST(HostileModem, FloodsAndDeafnessEndNoWaitBeyondItsLimit) {
  struct TCase {
    const char* Name;
    std::string Flood;  // none: deaf
  };
  for (const TCase& flood : {TCase{"RING lines", kRings}, TCase{"DLE codes", kDtmfCodes},
                             TCase{"voice data", kVoiceData}, TCase{"deaf", {}}}) {
    SCOPED_TRACE(flood.Name);
    this->line_.Flood(flood.Flood);
    this->line_.SetDeaf(flood.Flood.empty());
    this->EndsWithin(300ms + 2s, [&] { return this->driver_.Wait(300); });
    this->EndsWithin(300ms + 2s, [&] { return this->driver_.WaitAnswer("VCON", 300); });
    // PortTimeOut (2 s) bounds a command exchange that never gets its answer.
    EXPECT_EQ(this->EndsWithin(2s + 1s, [&] { return this->modem_->Command("AT", "OK"); }), acUnknown);
    EXPECT_LE(this->Reported("Event queue full"), 1) << this->Errors();
    this->line_.Calm();
    this->line_.SetDeaf(false);
    this->modem_->Flush(200);
    while (this->modem_->QueuedEventCount() > 0) this->modem_->ProcessEvents();
    this->errors_.clear();
  }
}

}  // namespace
