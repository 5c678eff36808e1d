// Playing and recording voice data: DLE framing each way, and the end and abort sequences of both sets.

#include "tests/tools/modemsim/SimHarness.h"
#include "tests/tools/modemsim/VoiceStream.h"

#include <gtest/gtest.h>

#include "modem/voice/VoiceCodec.h"
#include "tests/modem/voice/VoiceTestKit.h"

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace modemsim_test {
namespace {

using namespace std::string_literals;

constexpr const char* kOk = "\r\nOK\r\n";

struct VoiceSet {
  const char* type;
  const char* voiceMode;
  const char* play;
  const char* record;
  const char* endAnswer;
};

const VoiceSet kIs101{"is101", "AT+FCLASS=8", "AT+VTX", "AT+VRX", "\r\nOK\r\n"};
const VoiceSet kV253{"v253", "AT+FCLASS=8", "AT+VTX", "AT+VRX", "\r\nOK\r\n"};
const VoiceSet kUsRobotics{"usr", "AT#CLS=8", "ATE0#VTX", "AT#VRX", "\r\nVCON\r\n"};

// Starts the simulator with echo off and voice mode on.
HostLine& StartInVoiceMode(SimHarness& sim, const VoiceSet& set, std::vector<std::string> args = {}) {
  args.insert(args.begin(), {"--type", set.type});
  HostLine& host = sim.Start(args);
  EXPECT_EQ(host.Command("ATE0"), "ATE0\r"s + kOk);
  EXPECT_EQ(host.Command(set.voiceMode), kOk);
  return host;
}

struct PlayCase {
  VoiceSet set;
  std::string data;  // sent after CONNECT, end or abort sequence included
  std::string note;  // the log's account of it
};

std::ostream& operator<<(std::ostream& out, const PlayCase& c) { return out << c.set.type << " " << c.note; }

class PlayTest : public ::testing::TestWithParam<PlayCase> {
 protected:
  SimHarness sim_;
};

TEST_P(PlayTest, UndoesDleDoublingUntilTheEndOrAbortSequence) {
  const PlayCase& c = GetParam();
  HostLine& host = StartInVoiceMode(sim_, c.set);
  ASSERT_EQ(host.Command(c.set.play), "\r\nCONNECT\r\n");
  host.Send(c.data);
  EXPECT_EQ(host.ReadResponse(), c.set.endAnswer);
  // Back in the command state, with nothing left over from the sequence.
  EXPECT_EQ(host.Command("AT"), kOk);
  ASSERT_TRUE(sim_.AwaitNote(c.note));
  EXPECT_NE(sim_.Log().received.find(c.data), std::string::npos);
}

// Data: 01, DLE DLE (one 0x10), 02, DLE SUB (two 0x10), 03: six bytes.
const std::string kFramed = "\x01\x10\x10\x02\x10\x1A\x03"s;

INSTANTIATE_TEST_SUITE_P(
    BothSets, PlayTest,
    ::testing::Values(
        PlayCase{kIs101, kFramed + "\x10\x03", "play end: 6 data bytes, ended by DLE ETX"},
        PlayCase{kUsRobotics, kFramed + "\x10\x03", "play end: 6 data bytes, ended by DLE ETX"},
        PlayCase{kUsRobotics, kFramed + "\x10\x18", "play abort: 6 data bytes, aborted by DLE CAN"},
        // The IS-101 interruption: a zero byte, DLE CAN, then DLE ETX, answered once.
        PlayCase{kIs101, kFramed + "\x00\x10\x18\x10\x03"s, "play abort: 7 data bytes, aborted by DLE CAN"},
        PlayCase{kIs101, kFramed + "\x10!", "play abort: 6 data bytes, aborted by DLE !"},
        PlayCase{kV253, kFramed + "\x10\x03", "play end: 6 data bytes, ended by DLE ETX"},
        // Other DLE codes leave the stream going.
        PlayCase{kIs101, "\x10/ab\x10~\x10\x03", "play end: 2 data bytes, ended by DLE ETX"}));

struct StopCase {
  VoiceSet set;
  std::string stop;
};

std::ostream& operator<<(std::ostream& out, const StopCase& c) {
  return out << c.set.type << " stop " << c.stop.size();
}

class RecordTest : public ::testing::TestWithParam<StopCase> {
 protected:
  SimHarness sim_;
};

// Record data with DLEs in it, among them two in a row.
const std::string kRecordData = "\x41\x10\x42\x10\x10\x43"s;

TEST_P(RecordTest, SendsTheDataWithDlesDoubledUntilTheStopSequence) {
  const StopCase& c = GetParam();
  HostLine& host = StartInVoiceMode(sim_, c.set, {"--record-data", sim_.WriteFile("voice.raw", kRecordData)});
  ASSERT_EQ(host.Command(c.set.record), "\r\nCONNECT\r\n");

  VoiceStream stream;
  stream.ReadData(host, 4 * kRecordData.size());
  ASSERT_GE(stream.data.size(), 4 * kRecordData.size());
  host.Send(c.stop);
  stream.ReadToEnd(host);
  ASSERT_TRUE(stream.ended);
  EXPECT_EQ(host.ReadResponse(), c.set.endAnswer);

  EXPECT_EQ(stream.codes, "");  // every data DLE arrived doubled
  for (size_t i = 0; i < stream.data.size(); ++i) {
    ASSERT_EQ(stream.data[i], kRecordData[i % kRecordData.size()]) << "at " << i;
  }
  EXPECT_EQ(host.Command("AT"), kOk);
  EXPECT_TRUE(sim_.AwaitNote("record stop: "));
}

INSTANTIATE_TEST_SUITE_P(
    BothSets, RecordTest,
    ::testing::Values(StopCase{kIs101, "\x10!"}, StopCase{kIs101, "\x10\x03"},
                      StopCase{kIs101, "x"},  // any character ends an IS-101 recording
                      StopCase{kUsRobotics, "\x10"}, StopCase{kUsRobotics, "\x10\x03"},
                      // V.253: only DLE ! ends it; other bytes and codes are passed over.
                      StopCase{kV253, "x\x10/\x10\x10\x10!"}));

TEST(RecordUsRobotics, GoesOnPastBytesThatAreNotDle) {
  SimHarness sim;
  HostLine& host = StartInVoiceMode(sim, kUsRobotics);
  ASSERT_EQ(host.Command("AT#VRX"), "\r\nCONNECT\r\n");
  VoiceStream stream;
  stream.ReadData(host, 100);
  host.Send("x");
  ASSERT_TRUE(sim.AwaitNote("record: x ignored"));
  const size_t before = stream.data.size();
  stream.ReadData(host, before + 100);
  EXPECT_FALSE(stream.ended);
  EXPECT_GE(stream.data.size(), before + 100);
  host.Send("\x10");
  stream.ReadToEnd(host);
  EXPECT_TRUE(stream.ended);
  EXPECT_EQ(host.ReadResponse(), "\r\nVCON\r\n");
}

struct RecordFormatCase {
  VoiceSet set;
  std::vector<std::string> select;  // the commands that select the format
  modem::voice::TVoiceFormat format;
};

std::ostream& operator<<(std::ostream& out, const RecordFormatCase& c) {
  return out << c.set.type << " " << modem::voice::FormatInfo(c.format).Name;
}

class RecordFormatTest : public ::testing::TestWithParam<RecordFormatCase> {
 protected:
  SimHarness sim_;
};

// The tone comes in the format the application selected, at its pitch.
TEST_P(RecordFormatTest, ToneIsEncodedInTheSelectedFormat) {
  const RecordFormatCase& c = GetParam();
  HostLine& host = StartInVoiceMode(sim_, c.set, {"--tone", "1000"});
  for (const std::string& command : c.select) ASSERT_EQ(host.Command(command), kOk) << command;
  ASSERT_EQ(host.Command(c.set.record), "\r\nCONNECT\r\n");
  const modem::voice::TVoiceFormatInfo& info = modem::voice::FormatInfo(c.format);
  // Half a second of whole blocks.
  const size_t bytes = 4000 / info.BlockSamples * info.BlockBytes;
  VoiceStream stream;
  stream.ReadData(host, bytes);
  host.Send(c.set.type == kIs101.type ? "\x10!" : "\x10");
  stream.ReadToEnd(host);
  ASSERT_GE(stream.data.size(), bytes);
  const std::vector<int16_t> samples = modem::voice::DecodeAll(
      c.format, std::span(reinterpret_cast<const uint8_t*>(stream.data.data()), bytes));
  EXPECT_NEAR(modem::voice::testkit::DominantFrequency(samples, 8000), 1000, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RecordFormatTest,
    ::testing::Values(
        RecordFormatCase{kIs101, {}, modem::voice::TVoiceFormat::Linear8U},
        RecordFormatCase{kUsRobotics, {"AT#VSM=128,8000"}, modem::voice::TVoiceFormat::Gsm},
        RecordFormatCase{kUsRobotics, {"AT#VSM=129,8000", "AT#VBS=2"}, modem::voice::TVoiceFormat::Adpcm2},
        RecordFormatCase{kUsRobotics, {"AT#VSM=129,8000", "AT#VBS=3"}, modem::voice::TVoiceFormat::Adpcm3},
        RecordFormatCase{kUsRobotics, {"AT#VSM=129,8000", "AT#VBS=4"}, modem::voice::TVoiceFormat::Adpcm4}));

TEST(RecordPace, IsNoFasterThanTheSampleRate) {
  SimHarness sim;
  HostLine& host = StartInVoiceMode(sim, kIs101);
  ASSERT_EQ(host.Command("AT+VRX"), "\r\nCONNECT\r\n");
  // 8000 bytes a second: in a quarter of a second far fewer than a second's worth may come, however
  // slow or fast the machine.
  VoiceStream stream;
  const auto until = std::chrono::steady_clock::now() + Milliseconds(250);
  while (std::chrono::steady_clock::now() < until) stream.Feed(host.ReadSome(Milliseconds(20)));
  EXPECT_GT(stream.data.size(), 0u);
  EXPECT_LT(stream.data.size(), 8000u);
  host.Send("\x10!");
  stream.ReadToEnd(host);
  EXPECT_TRUE(stream.ended);
}

TEST(PlayPace, TakesPlayedDataAtTheByteRateUnlessUnpaced) {
  // Half a second of 8-bit sound at 8000 samples a second: the modem buffers a quarter of a second of
  // it, so the end comes no sooner than a quarter of a second after the data were sent.
  const std::string data = std::string(4000, '\x80') + "\x10\x03";
  SimHarness sim;
  HostLine& host = StartInVoiceMode(sim, kIs101);
  ASSERT_EQ(host.Command("AT+VSM=128,8000"), kOk);
  ASSERT_EQ(host.Command("AT+VTX"), "\r\nCONNECT\r\n");
  const auto start = std::chrono::steady_clock::now();
  host.Send(data);
  EXPECT_EQ(host.ReadResponse(), kOk);
  EXPECT_GE(std::chrono::steady_clock::now() - start, Milliseconds(240));
  ASSERT_TRUE(sim.AwaitNote("play end: 4000 data bytes, ended by DLE ETX"));

  SimHarness unpaced;
  HostLine& fast = StartInVoiceMode(unpaced, kIs101, {"--unpaced"});
  ASSERT_EQ(fast.Command("AT+VTX"), "\r\nCONNECT\r\n");
  fast.Send(data);
  EXPECT_EQ(fast.ReadResponse(), kOk);
  EXPECT_TRUE(unpaced.AwaitNote("play end: 4000 data bytes, ended by DLE ETX"));
}

}  // namespace
}  // namespace modemsim_test
