/*
 * Checks a buffered stream by comparing what it reports with what is in the file. Bytes go through
 * a deliberately small buffer, and the file is read back through a separate plain stream, so a
 * byte still held in memory counts as missing. The cases cover writing, mixed reads and writes, a
 * failed open and a device that refuses data.
 */
#include "platform/rtl/BufferedFileStream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/rtl/Exceptions.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct BufferedFileStream : ::testing::Test {
  const testsupport::TTempDir Dir{"rtl-buffered"};
  std::string Name = Dir.PathOf("data.bin");

  // Sees only what has reached the file, so the stream under test must be flushed or destroyed
  // first.
  std::string Contents() {
    rtl::TFileStream in(Name, rtl::fmOpenRead);
    std::string bytes(static_cast<size_t>(in.Size()), '\0');
    in.ReadBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    return bytes;
  }
};

}  // namespace

TEST_F(BufferedFileStream, ByteByByteWritesReachTheFile) {
  std::string expected;
  {
    // 1000 is 15 × 64 + 40, so the last 40 bytes do not fill a buffer and depend on Flush.
    rtl::TBufferedFileStream out(Name, rtl::fmCreate, 64);
    for (int i = 0; i < 1000; ++i) {
      const char c = static_cast<char>(i * 7);
      expected += c;
      ASSERT_EQ(out.Write(&c, 1), 1);
    }
    EXPECT_EQ(out.Size(), 1000);
    EXPECT_EQ(out.Position(), 1000);
    EXPECT_TRUE(out.Flush());
    EXPECT_EQ(Contents(), expected);
    out.WriteBuffer("tail", 4);  // written by the destructor
  }
  EXPECT_EQ(Contents(), expected + "tail");
}

TEST_F(BufferedFileStream, ReadsSeeksAndOverwrites) {
  {
    rtl::TFileStream out(Name, rtl::fmCreate);
    out.WriteBuffer("0123456789abcdefghij", 20);
  }
  rtl::TBufferedFileStream s(Name, rtl::fmOpenReadWrite, 8);
  EXPECT_EQ(s.Size(), 20);
  std::string read;
  char c = 0;
  for (int i = 0; i < 11; ++i) read += s.Read(&c, 1) == 1 ? c : '?';
  EXPECT_EQ(s.Position(), 11) << "one-byte reads across a refill of the 8-byte buffer";
  while (s.Read(&c, 1) == 1) read += c;
  EXPECT_EQ(read, "0123456789abcdefghij");
  s.SetPosition(5);
  s.WriteBuffer("XYZ", 3);
  char big[32] = {};
  EXPECT_EQ(s.Read(big, 32), 12);  // the rest after the bytes just written
  EXPECT_EQ(std::string(big, 12), "89abcdefghij");
  // Position 18 of 20: three bytes replace "ij" and add one, giving 21.
  s.Seek(-2, rtl::TSeekOrigin::soEnd);
  s.WriteBuffer("!!!", 3);
  EXPECT_EQ(s.Size(), 21);
  s.SetPosition(0);
  EXPECT_EQ(s.Read(big, 32), 21);
  EXPECT_EQ(std::string(big, 21), "01234XYZ89abcdefgh!!!");
  EXPECT_TRUE(s.Flush());
  EXPECT_EQ(Contents(), "01234XYZ89abcdefgh!!!");
}

TEST_F(BufferedFileStream, OpeningFailsAsAFileStreamDoes) {
  const std::string missing = (Dir / "missing").string();
  try {
    rtl::TBufferedFileStream in(missing, rtl::fmOpenRead);
    FAIL() << "opened a missing file";
  } catch (const rtl::EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file \"" + missing + "\". No such file or directory");
  }
}

TEST_F(BufferedFileStream, AWriteFailureIsKeptAndStopsTheStream) {
  // Opening /dev/full succeeds but writing to it gives ENOSPC, so the error can surface only when
  // the ten buffered bytes are flushed.
  rtl::TBufferedFileStream out("/dev/full", rtl::fmOpenWrite, 16);
  EXPECT_EQ(out.Write("0123456789", 10), 10);  // still in the buffer
  EXPECT_FALSE(out.Failed());
  EXPECT_FALSE(out.Flush());
  EXPECT_TRUE(out.Failed());
  EXPECT_EQ(out.ErrorMessage(), "Cannot write file \"/dev/full\". No space left on device");
  EXPECT_EQ(out.Write("x", 1), 0);
  char c = 0;
  EXPECT_EQ(out.Read(&c, 1), 0);
}
