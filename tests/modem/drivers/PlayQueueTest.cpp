// Playing keeps only a fraction of a second ahead of the line, whatever the play's length, on every
// command set with the default profile: modemsim takes played data at the byte rate of its voice
// format, so the time from the last byte handed to the port to the modem's answer at the end is what
// was still queued. A long play then ends as surely as a short one (the end's wait is PortTimeOut).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "modem/drivers/IS101.h"
#include "modem/drivers/USRobotics.h"
#include "modem/drivers/V253.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/CommPort.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/Streams.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

using namespace modem;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

struct TCommandSet {
  const char* SimulatorType;
  TModemDriver* (*MakeDriver)(TVoiceModem* Owner);
  int32_t BytesPerSecond;  // of the format the driver chooses by default
};

void PrintTo(const TCommandSet& Set, std::ostream* Out) { *Out << Set.SimulatorType; }

template <typename D>
TModemDriver* Make(TVoiceModem* Owner) {
  return new D(Owner);
}

const TCommandSet kCommandSets[] = {
    {"usr", Make<TUSRobotics>, 1900},  // GSM: 38 bytes per 160 samples
    {"is101", Make<TIS101>, 8000},     // 8-bit linear at 8000 samples a second
    {"v253", Make<TV253>, 8000},
};

// Four seconds of voice data: far more than a fraction of a second, far less than the test's patience.
constexpr int kSeconds = 4;
// What may be between the last byte handed over and the answer: the modem's own quarter of a second,
// the queue, the machine's load. Without pacing all four seconds are queued.
constexpr auto kQueuedAtMost = 2s;

class PlayQueue : public ::testing::TestWithParam<TCommandSet> {};

TEST_P(PlayQueue, StaysAFractionOfASecondAheadOfTheLine) {
  const TCommandSet& set = GetParam();
  const testsupport::TTempDir dir("play-queue");
  testsupport::TChildProcess sim(MODEMSIM_PATH, {"--type", set.SimulatorType, "--log", dir.PathOf("sim.log")},
                                 dir.Path(), "sim");
  ASSERT_TRUE(sim.AwaitOut("\n", 10s)) << sim.Err();
  const std::string device = sim.Out().substr(0, sim.Out().find('\n'));

  classes::TOwned<TVoiceModem> modem = classes::MakeOwned<TVoiceModem>(nullptr);
  modem->SetDriver(set.MakeDriver(modem.get()));
  modem->Profile()->CommandEcho = true;  // as the simulator starts
  modem->Port()->DeviceName = device;
  ASSERT_EQ(modem->Open(), mrOk) << modem->Port()->LastOpenError();
  ASSERT_EQ(modem->VoiceModeOn(), mrOk);

  rtl::TMemoryStream voice(std::vector<uint8_t>(static_cast<size_t>(set.BytesPerSecond * kSeconds), 0x55));
  Clock::time_point handedOver{};
  modem->OnProgress = [&](classes::TObject*, int32_t Done) {
    if (Done == 100 && handedOver == Clock::time_point{}) handedOver = Clock::now();
  };
  const auto started = Clock::now();
  ASSERT_EQ(modem->PlayVoiceStream(voice), mrOk);
  const auto ended = Clock::now();
  ASSERT_NE(handedOver, Clock::time_point{});
  EXPECT_LT(ended - handedOver, kQueuedAtMost)
      << "queued at the end: " << std::chrono::duration<double>(ended - handedOver).count() << " s of "
      << std::chrono::duration<double>(ended - started).count() << " s";
  EXPECT_NE(testsupport::FileText(dir.PathOf("sim.log"))
                .find("play end: " + std::to_string(voice.Size()) + " data bytes"),
            std::string::npos)
      << testsupport::FileText(dir.PathOf("sim.log"));
}

INSTANTIATE_TEST_SUITE_P(EveryCommandSet, PlayQueue, ::testing::ValuesIn(kCommandSets),
                         [](const auto& info) { return std::string(info.param.SimulatorType); });

}  // namespace
