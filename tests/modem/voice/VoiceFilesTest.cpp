/*
 * Drives the voice-file conversion through real files: a test writes an input into its own
 * temporary directory, converts it, and compares the length, pitch, bytes or error text of what it
 * reads back. The options carry a modem format and a rate; the format also tells how to read a
 * headerless file, while RMD and WAV files describe themselves. Failure cases check the disk as
 * well as the message, since a refused conversion must neither create an output nor change an old
 * one.
 */
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "modem/voice/VoiceError.h"
#include "modem/voice/VoiceFiles.h"
#include "tests/modem/voice/VoiceTestKit.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

using namespace modem::voice;
using testkit::DominantFrequency;
using testkit::ErrorOf;
using testkit::Tone;

using testsupport::FileText;
using testsupport::WriteFileText;

namespace {

// A WAV as audio programs write them: floating point, stereo, 44.1 kHz, the tone on the left only.
void WriteStereoFloatWav(const std::string& FileName, double Hz, double Seconds) {
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* f = sf_open(FileName.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr);
  const std::vector<int16_t> tone = Tone(Hz, Seconds, 44100, 16000);
  std::vector<float> frames;
  // A sample of 16000 becomes about 0.49, inside the -1 to 1 range of floating-point WAV data; the
  // zero is the silent right channel.
  for (int16_t s : tone) frames.insert(frames.end(), {s / 32768.0f, 0.0f});
  // sf_writef_float counts frames, not values, so the length of tone is right; that of frames is
  // twice as large.
  sf_writef_float(f, frames.data(), static_cast<sf_count_t>(tone.size()));
  sf_close(f);
}

class VoiceFiles : public ::testing::Test {
 protected:
  testsupport::TTempDir dir_{"velmora-voice"};
  std::string File(const std::string& Name) const { return dir_.PathOf(Name); }
};

TEST_F(VoiceFiles, KindFollowsTheExtension) {
  EXPECT_EQ(FileKindOf("a/Greeting.WAV"), TFileKind::Wav);
  EXPECT_EQ(FileKindOf("m.rmd"), TFileKind::Rmd);
  EXPECT_EQ(FileKindOf("m.raw"), TFileKind::Raw);
  EXPECT_EQ(FileKindOf("wav"), TFileKind::Raw);
}

// An ordinary stereo float WAV becomes each modem format at 8000 Hz, and back to a WAV, at its pitch.
TEST_F(VoiceFiles, AnyWavConvertsToEveryFormatAndBack) {
  WriteStereoFloatWav(File("in.wav"), 1000, 1.5);
  for (const TVoiceFormatInfo& f : VoiceFormats()) {
    SCOPED_TRACE(f.Name);
    // The format also serves to read m.raw below, which has no header; a rate of 0 asks for none
    // in particular, and 8000 Hz comes out.
    const TConvertOptions options{&f, 0};
    EXPECT_NEAR(ConvertSoundFile(File("in.wav"), File("m.rmd"), options), 1.5, 0.03);
    EXPECT_NEAR(ConvertSoundFile(File("in.wav"), File("m.raw"), options), 1.5, 0.03);
    ConvertSoundFile(File("m.rmd"), File("out.wav"));
    const TSound sound = ReadWavFile(File("out.wav"));
    EXPECT_EQ(sound.SampleRate, 8000);
    EXPECT_NEAR(sound.Seconds(), 1.5, 0.03);
    EXPECT_NEAR(DominantFrequency(sound.Samples, 8000), 1000, 10);
    // Both files hold the same encoded input, so the samples must match exactly, even though those
    // of m.rmd went through a WAV.
    EXPECT_EQ(ReadSoundFile(File("m.raw"), options).Samples, sound.Samples);
  }
}

TEST_F(VoiceFiles, RmdHeaderNamesTheFormatAndRate) {
  const TVoiceData gsm = Encode({Tone(1000, 0.1, 8000), 8000}, FormatInfo(TVoiceFormat::Gsm));
  WriteRmdFile(File("m.rmd"), gsm);
  const std::string bytes = FileText(File("m.rmd"));
  // 0.1 s is 800 samples, or 5 GSM frames of 160 samples and 38 bytes; with the 32-byte header
  // that makes 222 bytes.
  ASSERT_EQ(bytes.size(), 32 + 5 * 38u);
  // The explicit length of 25 keeps the zero bytes inside the literal, and seven more fill the
  // header up to 32. The rate is stored high byte first: 0x1F40 is 8000.
  EXPECT_EQ(bytes.substr(0, 32),
            std::string("RMD1US Robotics\0\0\0\0\0\x00\x01\x1F\x40\x08", 25) + std::string(7, '\0'));
  const TVoiceData back = ReadRmdFile(File("m.rmd"));
  EXPECT_EQ(back.Format, gsm.Format);
  EXPECT_EQ(back.SampleRate, 8000);
  EXPECT_EQ(back.Bytes, gsm.Bytes);
  struct stat st {};
  ASSERT_EQ(::stat(File("m.rmd").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Each broken input names the file and the offset of the fault, and leaves no output behind.
TEST_F(VoiceFiles, BrokenInputsGiveTheFileAndOffsetAndNoOutput) {
  WriteRmdFile(File("good.rmd"), Encode({Tone(1000, 0.1, 8000), 8000}, FormatInfo(TVoiceFormat::Gsm)));
  const std::string gsm = FileText(File("good.rmd"));
  WriteWavFile(File("good.wav"), {Tone(1000, 0.5, 8000), 8000});
  const std::string wav = FileText(File("good.wav"));
  std::string unknown = gsm.substr(0, 32);
  // Eleven bytes replace eleven, so the fields behind the name stay in place and the error can
  // still report compression 1.
  unknown.replace(4, 11, std::string("Elsa\0\0\0\0\0\0\0", 11));
  std::string broken = gsm;
  broken[32 + 38] = 0x11;
  std::filesystem::create_symlink(File("good.wav"), File("link.wav"));
  // Ten samples a second: on its way to the modem it would grow 800 times.
  WriteWavFile(File("slow.wav"), {Tone(1, 10, 10), 10});
  // The offsets follow from the sizes. good.rmd has 222 bytes and cut.rmd 221: four whole frames
  // end at 32 + 4 * 38 = 184, and the fifth lacks a byte. odd.raw is one 16-bit sample and a byte
  // left over at offset 2. The control character in escape.rmd must appear in the message as
  // readable text, not reach the terminal.
  struct TCase {
    std::string Name, Content, Expected;
    const TVoiceFormatInfo* Format = nullptr;
  } cases[] = {
      {"short.rmd", "RMD1abc", "short.rmd: offset 7: truncated RMD header"},
      {"sig.rmd", wav.substr(0, 40), "sig.rmd: offset 0: not an RMD file"},
      {"unknown.rmd", unknown,
       "unknown.rmd: offset 4: unknown voice format: modem type 'Elsa', compression 1"},
      {"cut.rmd", gsm.substr(0, gsm.size() - 1), "cut.rmd: offset 184: truncated inside a gsm block"},
      {"bad.rmd", broken, "bad.rmd: offset 70: not the start of a US Robotics GSM frame"},
      {"cut.wav", wav.substr(0, 900), "cut.wav: offset 900: truncated"},
      {"junk.wav", "this is no sound", "junk.wav: offset 0: not a WAV file (no RIFF)"},
      {"empty.wav", "", "empty.wav: offset 0: empty"},
      {"header.wav", wav.substr(0, 30), "header.wav: offset 30: truncated inside the WAV header"},
      {"riff.wav", wav.substr(0, 6), "riff.wav: offset 6: truncated inside the WAV header"},
      {"escape.rmd", std::string("RMD1\x1b[2J", 9) + std::string(23, '\0'),
       "escape.rmd: offset 4: unknown voice format: modem type '\\x1B[2J'"},
      {"odd.raw", "abc", "odd.raw: offset 2: truncated inside a linear16 block",
       &FormatInfo(TVoiceFormat::Linear16)},
      {"missing.raw", "", "missing.raw: cannot open"},
      {"link.wav", "", "link.wav: cannot open"},
      {"slow.wav", "", "slow.wav: offset 24: a sample rate of 10 Hz"},
  };
  for (const TCase& c : cases) {
    // Empty content means that nothing is written here: missing.raw must not exist, and link.wav
    // and slow.wav were made above. empty.wav is the exception, as it has to exist with no bytes.
    if (!c.Content.empty() || c.Name == "empty.wav") WriteFileText(File(c.Name), c.Content);
    for (const std::string out : {"out.wav", "out.rmd"}) {
      const std::string error = ErrorOf([&] { ConvertSoundFile(File(c.Name), File(out), {c.Format, 0}); });
      EXPECT_NE(error.find(c.Expected), std::string::npos) << error;
      EXPECT_FALSE(std::filesystem::exists(File(out))) << c.Name;
    }
  }
}

TEST_F(VoiceFiles, AFailedConversionKeepsTheOldOutputAndLeavesNoTemporaryFile) {
  WriteFileText(File("out.wav"), "old");
  WriteFileText(File("bad.rmd"), "RMD1");
  // This input stops after its four-byte signature and fails while being read; the cases below
  // fail on the rate asked for.
  EXPECT_NE(ErrorOf([&] { ConvertSoundFile(File("bad.rmd"), File("out.wav")); }), "no error");
  WriteWavFile(File("in.wav"), {Tone(1000, 0.2, 11025), 11025});
  const std::string error = ErrorOf([&] {
    ConvertSoundFile(File("in.wav"), File("out.rmd"), {&FormatInfo(TVoiceFormat::Gsm), 11025});
  });
  EXPECT_NE(error.find("out.rmd: gsm exists only at 8000 Hz"), std::string::npos) << error;
  const std::string rate = ErrorOf([&] {
    ConvertSoundFile(File("in.wav"), File("out.wav"), {nullptr, 100000000});
  });
  EXPECT_NE(rate.find("out.wav: a sample rate of 100000000 Hz"), std::string::npos) << rate;
  // The bytes as they are into an RMD file, whose header has 16 bits for the rate.
  WriteFileText(File("wide.raw"), std::string(1000, '\x80'));
  const std::string copy = ErrorOf([&] {
    ConvertSoundFile(File("wide.raw"), File("out.rmd"), {&FormatInfo(TVoiceFormat::Linear8U), 96000});
  });
  EXPECT_NE(copy.find("out.rmd: an RMD file cannot hold a rate of 96000 Hz"), std::string::npos) << copy;
  EXPECT_EQ(FileText(File("out.wav")), "old");
  // An out.rmd or a temporary file left behind by one of the failures would raise the count above
  // four.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 4u);  // out.wav, bad.rmd, in.wav, wide.raw
}

// The same format in and out copies the bytes; another rate resamples.
TEST_F(VoiceFiles, SameFormatCopiesAndRateResamples) {
  const TVoiceData ulaw = Encode({Tone(1000, 1, 8000), 8000}, FormatInfo(TVoiceFormat::Ulaw));
  WriteRmdFile(File("m.rmd"), ulaw);
  ConvertSoundFile(File("m.rmd"), File("m.raw"));
  EXPECT_EQ(FileText(File("m.raw")), std::string(ulaw.Bytes.begin(), ulaw.Bytes.end()));
  ConvertSoundFile(File("m.rmd"), File("m16.wav"), {nullptr, 16000});
  const TSound wide = ReadWavFile(File("m16.wav"));
  EXPECT_EQ(wide.SampleRate, 16000);
  EXPECT_NEAR(wide.Seconds(), 1, 0.01);
  // Samples merely relabelled as 16000 Hz would last 0.5 s and sound at 2000 Hz, so length and
  // pitch together show a real resampling.
  EXPECT_NEAR(DominantFrequency(wide.Samples, 16000), 1000, 10);
}

}  // namespace
