// Sound from end to end against the simulator, in formats of each command set: a WAV played by vmodem
// reaches the simulator's capture as that tone, the caller's voice from a WAV reaches the answering
// machine's message as that tone, and the US Robotics files vmodem records decode with the independent
// converter (mgetty-pvftools).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "modem/voice/VoiceFiles.h"
#include "tests/modem/voice/VoiceTestKit.h"
#include "tests/tools/vmodem/VmodemFixture.h"

namespace vmodem_test {
namespace {

using modem::voice::testkit::DominantFrequency;
using modem::voice::testkit::Tone;

struct TSoundCase {
  TDialect Dialect;
  std::vector<std::string> Select;   // vmodem options that choose the format
  std::vector<std::string> Prelude;  // commands that set the simulator's modem to it
  const char* Format;                // what play and record then show
};

void PrintTo(const TSoundCase& Case, std::ostream* Stream) {
  *Stream << Case.Dialect.Name << " " << Case.Format;
}

class TSoundTest : public TVmodemTest, public ::testing::WithParamInterface<TSoundCase> {
 protected:
  void SetUp() override {
    TVmodemTest::SetUp();
    // At an audio program's rate, not the modem's.
    modem::voice::WriteWavFile(Path("tone.wav"), {Tone(1000, 1, 44100), 44100});
    modem::voice::WriteWavFile(Path("voice.wav"), {Tone(700, 3, 44100), 44100});
  }
  TRun Run(const std::vector<std::string>& Commands) {
    return Vmodem(GetParam().Dialect, Joined(GetParam().Prelude, Commands), GetParam().Select);
  }
  static void ExpectTone(const modem::voice::TSound& Sound, double Hz, double MinSeconds) {
    EXPECT_EQ(Sound.SampleRate, 8000);
    EXPECT_GE(Sound.Seconds(), MinSeconds);
    EXPECT_NEAR(DominantFrequency(Sound.Samples, Sound.SampleRate), Hz, Hz / 100);
  }
};

TEST_P(TSoundTest, PlayingAWavReachesTheCaptureAsThatTone) {
  StartSimulator(GetParam().Dialect, "", {"--capture", Path("capture.wav")});
  const TRun run = Run({"voice-on", "play", Path("tone.wav"), "hangup"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  EXPECT_NE(run.Out.find("play " + Path("tone.wav") + ": " + GetParam().Format + " ("), std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("playing time 0:01.0"), std::string::npos) << run.Out;
  const modem::voice::TSound heard = modem::voice::ReadWavFile(Path("capture.wav"));
  ExpectTone(heard, 1000, 0.98);
  EXPECT_LE(heard.Seconds(), 1.03);
}

TEST_P(TSoundTest, TheCallersVoiceBecomesTheMessageWav) {
  std::filesystem::create_directory(Path("messages"));
  const TDialect& d = GetParam().Dialect;
  StartSimulator(d,
                 std::string(d.MachineReady) + "voice " + Path("voice.wav") + "\nring\nring\nexpect " +
                     d.AnswerCmd + "\nexpect VRX\nwait 1500\ndtmf 5\nexpect ATH\n",
                 {"--capture", Path("capture.wav")});
  const TRun run = Run(
      {"answering-machine", "--greeting", Path("tone.wav"), "--messages", Path("messages"), "--calls", "1"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  std::vector<std::string> messages;
  for (const auto& entry : std::filesystem::directory_iterator(Path("messages")))
    messages.push_back(entry.path().string());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].ends_with(".wav")) << messages[0];
  ExpectTone(modem::voice::ReadWavFile(messages[0]), 700, 0.9);
  // The caller heard the greeting.
  ExpectTone(modem::voice::ReadWavFile(Path("capture.wav")), 1000, 0.98);
}

// A WAV recording is playable at every moment: a run killed in the middle leaves a whole WAV of what
// had arrived.
TEST_P(TSoundTest, ARecordingKilledMidwayIsAPlayableWav) {
  StartSimulator(GetParam().Dialect, std::string("voice ") + Path("voice.wav") + "\n");
  const std::vector<std::string> options =
      Joined(Joined(ModemOptions(GetParam().Dialect), GetParam().Select), {"-v"});
  const auto killed = StartVmodem(
      Joined(options, Joined(GetParam().Prelude, {"voice-on", "record", Path("m.wav")})), "killed");
  ASSERT_TRUE(killed->AwaitErr("VRX", kGenerous)) << killed->Err();
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  killed->Signal(SIGKILL);
  ASSERT_EQ(killed->AwaitExit(kGenerous), -1);
  // The header counts the samples that reached the file (players trust it, libsndfile would not need it).
  const std::string wav = FileText(Path("m.wav"));
  ASSERT_GT(wav.size(), 44u);
  const auto le32 = [&](size_t At) {
    return static_cast<uint32_t>(static_cast<uint8_t>(wav[At])) | static_cast<uint8_t>(wav[At + 1]) << 8 |
           static_cast<uint8_t>(wav[At + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(wav[At + 3])) << 24;
  };
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_GE(le32(40), 0.3 * 8000 * 2);
  EXPECT_LE(le32(40), wav.size() - 44);
  EXPECT_EQ(le32(4), 36 + le32(40));
  ExpectTone(modem::voice::ReadWavFile(Path("m.wav")), 700, 0.3);
}

class TUsRoboticsSoundTest : public TSoundTest {};

TEST_P(TUsRoboticsSoundTest, RecordedRmdFilesDecodeWithTheIndependentConverter) {
  StartSimulator(GetParam().Dialect, "", {"--tone", "1000"});
  const TRun run = Run({"voice-on", "record", Path("message.rmd"), "hangup"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  ASSERT_EQ(modem::voice::testkit::RunProgram({"rmdtopvf", Path("message.rmd"), Path("message.pvf")},
                                              Path("rmdtopvf.log")),
            0)
      << FileText(Path("rmdtopvf.log"));
  const modem::voice::testkit::TPvf pvf = modem::voice::testkit::ReadPvf(Path("message.pvf"));
  EXPECT_GE(pvf.Samples.size(), 7000u);
  EXPECT_NEAR(DominantFrequency(pvf.Samples, pvf.SampleRate), 1000, 10);
}

const std::vector<std::string> kShort{"--set", "RecMaxLen=1"};
// The V.253 driver knows no device 5, the profile's default PlayDevice; 2 is the line.

std::string CaseName(const ::testing::TestParamInfo<TSoundCase>& Info) {
  return std::string(Info.param.Dialect.Name) + "_" + Info.param.Format;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TSoundTest,
    ::testing::Values(
        TSoundCase{kIs101, kShort, {}, "linear8u"},
        TSoundCase{kIs101, Joined(kShort, {"--format", "ulaw"}), {"command", "AT+VSM=4,8000", "OK"}, "ulaw"},
        TSoundCase{kUsRobotics, kShort, {}, "gsm"},
        TSoundCase{kUsRobotics, Joined(kShort, {"--set", "RecCompression=4"}), {}, "adpcm4"},
        // V.253: every method the simulated modem lists, selected by its format's number.
        TSoundCase{kV253, kShort, {}, "linear8u"},
        TSoundCase{kV253, Joined(kShort, {"--set", "RecCompression=9"}), {}, "linear8s"},
        TSoundCase{kV253, Joined(kShort, {"--set", "RecCompression=12"}), {}, "linear16"},
        TSoundCase{kV253, Joined(kShort, {"--set", "RecCompression=6"}), {}, "ulaw"},
        TSoundCase{kV253, Joined(kShort, {"--set", "RecCompression=7"}), {}, "alaw"},
        TSoundCase{kV253, Joined(kShort, {"--set", "RecCompression=5"}), {}, "ima4"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Formats, TUsRoboticsSoundTest,
    ::testing::Values(TSoundCase{kUsRobotics, kShort, {}, "gsm"},
                      TSoundCase{kUsRobotics, Joined(kShort, {"--set", "RecCompression=4"}), {}, "adpcm4"}),
    CaseName);

}  // namespace
}  // namespace vmodem_test
