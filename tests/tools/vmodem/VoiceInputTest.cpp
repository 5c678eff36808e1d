// What vmodem does with voice files it cannot use: a recording that fills the disk stops at once, hangs
// up and keeps a whole WAV that its count describes; play refuses what never ends or is not of the
// modem's format; convert refuses an output it cannot name and writes one for others to read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/tools/vmodem/VmodemFixture.h"

namespace vmodem_test {
namespace {

uint32_t Little32(const std::string& Bytes, size_t At) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(Bytes[At + static_cast<size_t>(i)]);
  return value;
}

// A small file system in a mount namespace of vmodem's own: unshare mounts it and starts vmodem there.
bool PrivateMountsWork() {
  return ::geteuid() == 0 && std::system("unshare --mount --propagation private true 2>/dev/null") == 0;
}

TEST_P(TDialectTest, ARecordingThatFillsTheDiskStopsHangsUpAndKeepsAWholeWav) {
  if (!PrivateMountsWork()) GTEST_SKIP() << "mounting a small file system needs root and unshare";
  const TDialect& dialect = GetParam();
  StartSimulator(dialect);
  const std::string disk = Path("disk");
  std::filesystem::create_directory(disk);
  const std::string file = disk + "/message.wav";
  // The default RecMaxLen (300 s) would outlast the run's deadline: only stopping at once ends it. The
  // file is copied out before the namespace and its file system go.
  const TRun run = Program(
      "/usr/bin/unshare",
      Joined({"--mount", "--propagation", "private", "sh", "-c",
              "mount -t tmpfs -o size=16k tmpfs \"$1\" || exit 99; f=$2; out=$3; shift 3; \"$@\"; rc=$?; "
              "cp \"$f\" \"$out\"; exit $rc",
              "sh", disk, file, Path("kept.wav"), VMODEM_PATH},
             Joined(ModemOptions(dialect), {"voice-on", "compression", dialect.Compression, "8000",
                                            dialect.Bits, "answer", "record", file, "hangup"})));
  ASSERT_TRUE(run.Exit) << "still recording on a full disk";
  ASSERT_NE(*run.Exit, 99) << run.Err;
  EXPECT_NE(*run.Exit, 0);
  EXPECT_TRUE(Holds(run.Err, "message.wav: cannot write: No space left on device")) << run.Err;
  const std::string kept = FileText(Path("kept.wav"));
  ASSERT_GT(kept.size(), 1000u);
  EXPECT_EQ(Little32(kept, 40), kept.size() - 44);
  EXPECT_EQ(Little32(kept, 4), kept.size() - 8);
  // The count shown is the modem's bytes of the samples in the file.
  std::smatch count;
  ASSERT_TRUE(std::regex_search(run.Out, count, std::regex("recorded .*: ([0-9]+) bytes"))) << run.Out;
  EXPECT_EQ(std::stoul(count[1]), (kept.size() - 44) / 2 * std::stoul(dialect.Bits) / 8);
  EXPECT_TRUE(Holds(SimulatorLog(), "ATH")) << SimulatorLog();
}

TEST_F(TVmodemTest, PlayAndConvertRefuseWhatTheyCannotUse) {
  StartSimulator(kV253);
  WriteFile("odd.raw", std::string(1001, '\x7f'));
  const struct {
    std::vector<std::string> Commands;
    std::string Expected;
  } cases[] = {
      {{"play", "/dev/zero"}, "/dev/zero: not a regular file"},
      {{"compression", "linear16", "8000", "16", "play", Path("odd.raw")},
       "odd.raw: offset 1000: truncated inside a linear16 block"},
  };
  for (const auto& c : cases) {
    const TRun run = Vmodem(kV253, Joined({"voice-on"}, c.Commands));
    ASSERT_TRUE(run.Exit) << "still playing " << c.Commands.back();
    EXPECT_NE(*run.Exit, 0);
    EXPECT_TRUE(Holds(run.Err, c.Expected)) << run.Err;
  }

  WriteFile("in.raw", std::string(8000, '\x80'));
  const TRun mp3 = Vmodem({"convert", Path("in.raw"), Path("out.mp3")});
  EXPECT_EQ(mp3.Exit, 1);
  EXPECT_TRUE(Holds(mp3.Err, "out.mp3: the extension does not say what to write")) << mp3.Err;
  EXPECT_FALSE(std::filesystem::exists(Path("out.mp3")));
  const mode_t old = ::umask(022);
  const TRun ulaw = Vmodem({"convert", Path("in.raw"), Path("out.mp3"), "--format", "ulaw"});
  ::umask(old);
  EXPECT_EQ(ulaw.Exit, 0) << ulaw.Err;
  struct stat st {};
  ASSERT_EQ(::stat(Path("out.mp3").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

}  // namespace
}  // namespace vmodem_test
