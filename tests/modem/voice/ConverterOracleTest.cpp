// The independent converter of another project (mgetty-pvftools, run as a black box) agrees with our
// files: what we write, rmdtopvf decodes to the tone we encoded; what pvftormd writes, we decode.
// Pitch and length are compared, not bytes. A-law is left out: the converter's V253modem A-law has the
// bits of each byte reversed, ours is the G.711 byte as telephony and WAV files carry it.
#include <gtest/gtest.h>

#include "modem/voice/VoiceFiles.h"
#include "tests/modem/voice/VoiceTestKit.h"
#include "tests/support/TempDir.h"

using namespace modem::voice;
using testkit::DominantFrequency;
using testkit::RunProgram;
using testkit::Tone;

namespace {

struct TOracleFormat {
  TVoiceFormat Format;
  const char* ModemType;  // as pvftormd names it
  const char* Compression;
};

class ConverterOracle : public ::testing::TestWithParam<TOracleFormat> {
 protected:
  testsupport::TTempDir dir_{"velmora-voice"};
  std::string File(const std::string& Name) const { return dir_.PathOf(Name); }
  void Run(const std::vector<std::string>& Argv) {
    ASSERT_EQ(RunProgram(Argv, File("oracle.log")), 0)
        << Argv[0] << " failed (is mgetty-pvftools installed? scripts/install-deps)";
  }
};

TEST_P(ConverterOracle, DecodesOurFileToTheToneWeEncoded) {
  const TVoiceData data = Encode({Tone(1000, 2, 8000), 8000}, FormatInfo(GetParam().Format));
  WriteRmdFile(File("ours.rmd"), data);
  Run({"rmdtopvf", File("ours.rmd"), File("theirs.pvf")});
  const testkit::TPvf pvf = testkit::ReadPvf(File("theirs.pvf"));
  EXPECT_EQ(pvf.SampleRate, 8000);
  EXPECT_NEAR(pvf.Samples.size(), 16000, 160);
  EXPECT_NEAR(DominantFrequency(pvf.Samples, 8000), 1000, 10);
}

TEST_P(ConverterOracle, ItsFileDecodesWithOurs) {
  // A quarter of full scale: the converter's G.721 encoder overloads on pvfsine's full-scale tone.
  WriteWavFile(File("sine.wav"), {Tone(1000, 2, 8000), 8000});
  Run({"wavtopvf", File("sine.wav"), File("sine.pvf")});
  Run({"pvftormd", GetParam().ModemType, GetParam().Compression, File("sine.pvf"), File("theirs.rmd")});
  const TSound sound = ReadSoundFile(File("theirs.rmd"));
  EXPECT_EQ(sound.SampleRate, 8000);
  EXPECT_NEAR(sound.Samples.size(), 16000, 160);
  EXPECT_NEAR(DominantFrequency(sound.Samples, 8000), 1000, 10);
}

INSTANTIATE_TEST_SUITE_P(Formats, ConverterOracle,
                         ::testing::Values(TOracleFormat{TVoiceFormat::Gsm, "US_Robotics", "1"},
                                           TOracleFormat{TVoiceFormat::Adpcm4, "US_Robotics", "4"},
                                           TOracleFormat{TVoiceFormat::Ima4, "V253modem", "5"},
                                           TOracleFormat{TVoiceFormat::Ulaw, "V253modem", "6"},
                                           TOracleFormat{TVoiceFormat::Linear8U, "V253modem", "8"},
                                           TOracleFormat{TVoiceFormat::Linear8S, "V253modem", "9"},
                                           TOracleFormat{TVoiceFormat::Linear16, "V253modem", "12"}),
                         [](const auto& info) { return std::string(FormatInfo(info.param.Format).Name); });

}  // namespace
