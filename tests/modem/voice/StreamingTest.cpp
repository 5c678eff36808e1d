// Files converted, played and recorded block by block: a long file comes out at its pitch and length,
// the step down in rate keeps what lies above the output's band out of it, a file that cannot be played
// is refused before its first byte, outputs get the modes their readers need, and a full disk leaves a
// recording whole and counted.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sndfile.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numeric>

#include "modem/voice/VoiceError.h"
#include "modem/voice/VoiceFiles.h"
#include "modem/voice/VoiceRecorder.h"
#include "platform/rtl/UniqueFd.h"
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

// A stereo 16-bit WAV of Hz on both channels, written a second at a time.
void WriteStereoWav(const std::string& FileName, double Hz, int Seconds, int32_t Rate) {
  SF_INFO info{};
  info.samplerate = Rate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(FileName.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr);
  const std::vector<int16_t> tone = Tone(Hz, Seconds, Rate, 12000);
  std::vector<int16_t> frames;
  for (const int16_t s : tone) frames.insert(frames.end(), {s, s});
  sf_writef_short(f, frames.data(), static_cast<sf_count_t>(tone.size()));
  sf_close(f);
}

double Rms(const std::vector<int16_t>& Samples) {
  const double sum = std::accumulate(Samples.begin(), Samples.end(), 0.0,
                                     [](double A, int16_t S) { return A + double(S) * S; });
  return std::sqrt(sum / static_cast<double>(std::max<size_t>(Samples.size(), 1)));
}

std::vector<int16_t> Second(const std::vector<int16_t>& Samples, size_t From, int32_t Rate) {
  return {Samples.begin() + static_cast<std::ptrdiff_t>(From),
          Samples.begin() + static_cast<std::ptrdiff_t>(From + static_cast<size_t>(Rate))};
}

mode_t ModeOf(const std::string& FileName) {
  struct stat st {};
  return ::stat(FileName.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class Streaming : public ::testing::Test {
 protected:
  testsupport::TTempDir dir_{"velmora-streaming"};
  std::string File(const std::string& Name) const { return dir_.PathOf(Name); }
};

// Half a minute of 44.1 kHz stereo is a few hundred blocks: a block lost, doubled or cut at its seam
// shows in the length or in the pitch of its part of the file.
TEST_F(Streaming, ALongFileKeepsItsPitchAndLengthThroughEveryBlock) {
  constexpr int kSeconds = 30;
  WriteStereoWav(File("in.wav"), 1000, kSeconds, 44100);
  EXPECT_NEAR(ConvertSoundFile(File("in.wav"), File("out.wav"), {nullptr, 8000}), kSeconds, 0.01);
  EXPECT_NEAR(ConvertSoundFile(File("in.wav"), File("out.raw"), {&FormatInfo(TVoiceFormat::Ulaw), 0}),
              kSeconds, 0.01);
  for (const std::string name : {"out.wav", "out.raw"}) {
    SCOPED_TRACE(name);
    const TSound sound = ReadSoundFile(File(name), {&FormatInfo(TVoiceFormat::Ulaw), 0});
    ASSERT_EQ(sound.SampleRate, 8000);
    EXPECT_NEAR(static_cast<double>(sound.Samples.size()), kSeconds * 8000, 8);
    for (const size_t from : {size_t{0}, sound.Samples.size() / 2, sound.Samples.size() - 8000}) {
      const std::vector<int16_t> part = Second(sound.Samples, from, 8000);
      EXPECT_NEAR(DominantFrequency(part, 8000), 1000, 10) << "at sample " << from;
      EXPECT_NEAR(Rms(part), 12000 / std::sqrt(2.0), 1200) << "at sample " << from;
    }
  }
}

// A tone above the output's half rate would come back folded into the band the caller hears; one near
// the top of the band keeps its level.
TEST_F(Streaming, AStepDownInRateKeepsWhatLiesAboveTheNewBandOut) {
  struct TCase {
    int32_t Rate;
    double Heard, Above;
  } cases[] = {{44100, 3000, 6000}, {48000, 700, 4700}, {22050, 3000, 7000}, {11025, 1000, 5000}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Rate);
    WriteStereoWav(File("heard.wav"), c.Heard, 2, c.Rate);
    WriteStereoWav(File("above.wav"), c.Above, 2, c.Rate);
    ConvertSoundFile(File("heard.wav"), File("heard8k.wav"), {nullptr, 8000});
    ConvertSoundFile(File("above.wav"), File("above8k.wav"), {nullptr, 8000});
    const TSound heard = ReadWavFile(File("heard8k.wav"));
    const TSound above = ReadWavFile(File("above8k.wav"));
    EXPECT_NEAR(DominantFrequency(heard.Samples, 8000), c.Heard, 10);
    EXPECT_NEAR(Rms(heard.Samples), 12000 / std::sqrt(2.0), 1000);  // within 1 dB
    // 40 dB down at least.
    EXPECT_LT(Rms(above.Samples), Rms(heard.Samples) / 100);
  }
}

// What play would send forever or only find wrong midway is refused when the file is opened.
TEST_F(Streaming, AFileThatCannotBePlayedIsRefusedBeforeItsFirstByte) {
  const TVoiceFormatInfo& gsm = FormatInfo(TVoiceFormat::Gsm);
  const TVoiceFormatInfo& linear16 = FormatInfo(TVoiceFormat::Linear16);
  std::string frames = [&] {
    const TVoiceData data = Encode({Tone(1000, 1, 8000), 8000}, gsm);
    return std::string(data.Bytes.begin(), data.Bytes.end());
  }();
  frames[20 * 38] = 0x11;  // the 21st frame's start
  WriteFileText(File("broken.raw"), frames);
  WriteRmdFile(File("ulaw.rmd"), Encode({Tone(1000, 0.1, 8000), 8000}, FormatInfo(TVoiceFormat::Ulaw)));
  // Sparse files of 600 MB: refused by their length or first byte, not after reading them.
  for (const std::string name : {"huge.raw", "odd.raw"}) {
    const rtl::UniqueFd file(::open(File(name).c_str(), O_WRONLY | O_CREAT, 0600));
    ASSERT_TRUE(file.IsOpen());
    ASSERT_EQ(::ftruncate(file.Get(), name == "odd.raw" ? 600'000'001 : 600'000'000), 0);
  }
  struct TCase {
    std::string FileName;
    const TVoiceFormatInfo& Format;
    std::string Expected;
  } cases[] = {
      {"/dev/zero", linear16, "/dev/zero: not a regular file"},
      {File("broken.raw"), gsm, "broken.raw: offset 760: not the start of a US Robotics GSM frame"},
      {File("ulaw.rmd"), gsm, "ulaw.rmd: offset 4: holds ulaw voice data, but the modem is set to gsm"},
      {File("huge.raw"), gsm, "huge.raw: offset 0: neither a US Robotics GSM frame nor a GSM 06.10 frame"},
      {File("odd.raw"), linear16, "odd.raw: offset 600000000: truncated inside a linear16 block"},
  };
  for (const TCase& c : cases) {
    const std::string error = ErrorOf([&] { OpenForPlaying(c.FileName, c.Format); });
    EXPECT_NE(error.find(c.Expected), std::string::npos) << error;
  }
  // A good RMD file of US Robotics GSM plays in the framing for playing, block by block.
  WriteRmdFile(File("good.rmd"), Encode({Tone(1000, 20, 8000), 8000}, gsm));
  const std::unique_ptr<TPlayData> play = OpenForPlaying(File("good.rmd"), gsm);
  EXPECT_NEAR(play->Seconds(), 20, 0.02);
  std::vector<uint8_t> block, all;
  while (play->Next(block)) all.insert(all.end(), block.begin(), block.end());
  ASSERT_EQ(all.size(), static_cast<size_t>(play->Bytes()));
  EXPECT_EQ(all.size() % 38, 0u);
  for (size_t at = 0; at < all.size(); at += 38) ASSERT_EQ(all[at + 36], 0xAE) << "frame at " << at;
}

// A converted file is for others: it follows the umask, and one that replaces a file keeps its mode;
// an output whose name says nothing of its kind needs a format.
TEST_F(Streaming, AConvertedFileFollowsTheUmaskOrTheFileItReplaces) {
  WriteStereoWav(File("in.wav"), 1000, 1, 8000);
  const mode_t old = ::umask(022);
  ConvertSoundFile(File("in.wav"), File("open.rmd"), {&FormatInfo(TVoiceFormat::Gsm), 0});
  ::umask(077);
  ConvertSoundFile(File("in.wav"), File("closed.raw"), {});
  ASSERT_EQ(::chmod(File("in.wav").c_str(), 0640), 0);
  ConvertSoundFile(File("in.wav"), File("in.wav"), {nullptr, 16000});
  ::umask(old);
  EXPECT_EQ(ModeOf(File("open.rmd")), 0644u);
  EXPECT_EQ(ModeOf(File("closed.raw")), 0600u);
  EXPECT_EQ(ModeOf(File("in.wav")), 0640u);
  EXPECT_EQ(ReadWavFile(File("in.wav")).SampleRate, 16000);

  const std::string error = ErrorOf([&] { ConvertSoundFile(File("in.wav"), File("out.mp3")); });
  EXPECT_NE(error.find("out.mp3: the extension does not say what to write"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(File("out.mp3")));
  ConvertSoundFile(File("in.wav"), File("out.ul"), {&FormatInfo(TVoiceFormat::Ulaw), 0});
  EXPECT_EQ(FileText(File("out.ul")).size(), 8000u);
}

// Writing into a file whose folder is gone succeeds, and would go on until the recording's time limit.
TEST_F(Streaming, ARecordingWhoseFolderVanishesStops) {
  const TVoiceFormatInfo& ulaw = FormatInfo(TVoiceFormat::Ulaw);
  const std::vector<uint8_t> piece(800, 0xFF);
  std::filesystem::create_directory(File("messages"));
  TVoiceRecorder recorder(File("messages/m.wav"), TFileKind::Wav, ulaw, 0);
  recorder.Write(piece);
  std::filesystem::remove_all(File("messages"));
  const std::string error = ErrorOf([&] { recorder.Write(piece); });
  EXPECT_NE(error.find("m.wav: cannot write: the file is gone from its folder"), std::string::npos) << error;
}

// A small file system of its own, in a mount namespace of this test process (each test runs in a
// process of its own); skipped where that is not allowed.
class FullDisk : public Streaming {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      GTEST_SKIP() << "no private mount namespace: " << std::strerror(errno);
    disk_ = File("disk");
    std::filesystem::create_directory(disk_);
    ASSERT_EQ(::mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=64k"), 0) << std::strerror(errno);
  }
  void TearDown() override {
    if (!disk_.empty()) ::umount2(disk_.c_str(), MNT_DETACH);
  }
  std::string disk_;
};

uint32_t Little32(const std::string& Bytes, size_t At) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(Bytes[At + static_cast<size_t>(i)]);
  return value;
}

TEST_F(FullDisk, ARecordingStopsWithTheReasonAndKeepsAWholeCountedFile) {
  const TVoiceFormatInfo& gsm = FormatInfo(TVoiceFormat::Gsm);
  const TVoiceData voice = Encode({Tone(1000, 0.1, 8000), 8000}, gsm);
  const struct {
    const char* Name;
    TFileKind Kind;
    size_t Header;
  } cases[] = {{"m.wav", TFileKind::Wav, 44}, {"m.rmd", TFileKind::Rmd, 32}, {"m.raw", TFileKind::Raw, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string name = disk_ + "/" + c.Name;
    std::string error;
    int64_t bytes = 0;
    {
      TVoiceRecorder recorder(name, c.Kind, gsm, 0);
      for (int piece = 0; piece < 10000 && error.empty(); ++piece) {
        try {
          recorder.Write(voice.Bytes);
        } catch (const EVoiceFileError& e) {
          error = e.what();
        }
      }
      bytes = recorder.Bytes();
    }
    EXPECT_NE(error.find("cannot write: No space left on device"), std::string::npos) << error;
    const std::string kept = FileText(name);
    ASSERT_GT(kept.size(), c.Header);
    if (c.Kind == TFileKind::Wav) {
      EXPECT_EQ(Little32(kept, 40), kept.size() - 44);
      EXPECT_EQ(Little32(kept, 4), kept.size() - 8);
      EXPECT_EQ(bytes, static_cast<int64_t>((kept.size() - 44) / 2 / 160 * 38));
    } else {
      EXPECT_EQ(bytes, static_cast<int64_t>(kept.size() - c.Header));
      EXPECT_EQ(bytes % 38, 0);
    }
    EXPECT_NO_THROW(ReadSoundFile(name, {&gsm, 0}));
    std::filesystem::remove(name);
  }
}

}  // namespace
