// Nothing lost: a recording is on disk as it grows, whole and with a valid header when vmodem is
// killed, and a file of the recording's name stays as it was until the new recording holds data.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/Eventually.h"
#include "tests/tools/vmodem/VmodemFixture.h"

namespace vmodem_test {
namespace {

uint32_t LittleEndian32(const std::string& Bytes, size_t At) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(Bytes[At + i]);
  return value;
}

// Waits until the file holds more than Size bytes.
bool AwaitSize(const std::string& Path, uintmax_t Size) {
  return testsupport::Eventually(
      [&] {
        std::error_code error;
        return std::filesystem::file_size(Path, error) > Size && !error;
      },
      kGenerous, std::chrono::milliseconds(20));
}

TEST_P(TDialectTest, ARecordingKilledOnPurposeIsOnDiskWithAValidHeader) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect);
  for (const char* name : {"message.wav", "message.raw"}) {
    SCOPED_TRACE(name);
    const std::string file = Path(name);
    const auto killed = StartVmodem(
        Joined(ModemOptions(dialect),
               {"voice-on", "compression", dialect.Compression, "8000", dialect.Bits, "record", file}),
        name);
    // Voice is on disk while the recording runs, not only at its end.
    ASSERT_TRUE(AwaitSize(file, 4000)) << killed->Err();
    killed->Signal(SIGKILL);
    ASSERT_EQ(killed->AwaitExit(kGenerous), -1);
    const std::string kept = FileText(file);
    ASSERT_GT(kept.size(), 4000u);
    if (std::string(name).ends_with(".wav")) {
      // The header follows each write, so a kill between a write and its header leaves the header at
      // most one write behind: it never claims more than the file holds, nor half a second less.
      constexpr uint32_t kHalfSecond = 8000 * 2 / 2;
      ASSERT_EQ(kept.compare(0, 4, "RIFF"), 0);
      ASSERT_EQ(kept.compare(36, 4, "data"), 0);
      const uint32_t data = LittleEndian32(kept, 40);
      EXPECT_LE(data, kept.size() - 44);
      EXPECT_GE(data + kHalfSecond, kept.size() - 44);
      EXPECT_EQ(LittleEndian32(kept, 4), data + 36);
    }
    // The modem was left recording; the next run still gets it.
    const TRun next = Vmodem(dialect, {"voice-on", "hangup"});
    EXPECT_EQ(next.Exit, 0) << next.Err;
  }
}

TEST_P(TDialectTest, AnOldFileStaysUntilTheNewRecordingHoldsData) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect);
  WriteFile("old.raw", "the old message");
  // Outside voice mode the modem refuses to record: the old file is untouched, nothing is left beside it.
  const TRun refused = Vmodem(dialect, {"voice-off", "record", Path("old.raw")});
  EXPECT_EQ(refused.Exit, 1);
  EXPECT_EQ(FileText(Path("old.raw")), "the old message");
  for (const auto& entry : std::filesystem::directory_iterator(Path("")))
    EXPECT_EQ(entry.path().filename().string().find(".old.raw."), std::string::npos) << entry.path();

  const TRun recorded = Vmodem(dialect, {"voice-on", "record", Path("old.raw")}, {"--set", "RecMaxLen=1"});
  EXPECT_EQ(recorded.Exit, 0) << recorded.Err;
  EXPECT_NE(FileText(Path("old.raw")), "the old message");
  EXPECT_GT(FileText(Path("old.raw")).size(), 1000u);
}

}  // namespace
}  // namespace vmodem_test
