#include "platform/rtl/Streams.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Ticks.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

TEST(Streams, MemoryStreamReadsWritesAndSeeks) {
  rtl::TMemoryStream s;
  EXPECT_EQ(s.Write("hello", 5), 5);
  EXPECT_EQ(s.Size(), 5);
  s.SetPosition(1);
  char buf[10] = {};
  EXPECT_EQ(s.Read(buf, 10), 4);
  EXPECT_EQ(std::string(buf, 4), "ello");
  EXPECT_EQ(s.Read(buf, 10), 0);
  s.Seek(-2, rtl::TSeekOrigin::soEnd);
  EXPECT_EQ(s.Position(), 3);
  EXPECT_THROW(s.ReadBuffer(buf, 3), rtl::EReadError);
}

TEST(Streams, FileStreamCreatesOpensAndLocksWriters) {
  const testsupport::TTempDir temp("rtl-streams");
  const fs::path& dir = temp;
  const std::string name = (dir / "a.bin").string();
  {
    rtl::TFileStream out(name, rtl::fmCreate);
    out.WriteBuffer("abc", 3);
  }
  EXPECT_TRUE(rtl::FileExists(name));
  EXPECT_FALSE(rtl::FileExists(dir.string()));
  {
    rtl::TFileStream writer(name, rtl::fmOpenWrite | rtl::fmShareDenyWrite);
    EXPECT_EQ(writer.Size(), 3);
    EXPECT_THROW(rtl::TFileStream(name, rtl::fmOpenWrite | rtl::fmShareDenyWrite), rtl::EFOpenError);
    rtl::TFileStream reader(name, rtl::fmOpenRead | rtl::fmShareDenyNone);
    char buf[3];
    reader.ReadBuffer(buf, 3);
    EXPECT_EQ(std::string(buf, 3), "abc");
  }
  try {
    rtl::TFileStream missing((dir / "none" / "x").string(), rtl::fmOpenRead);
    FAIL() << "opened a missing file";
  } catch (const rtl::EFOpenError& e) {
    EXPECT_NE(e.Message().find("No such file or directory"), std::string::npos) << e.Message();
  }
}

TEST(Streams, StringListAndTicks) {
  rtl::TStringList list;
  EXPECT_EQ(list.Add("Alpha"), 0);
  EXPECT_EQ(list.Add("beta"), 1);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.IndexOf("BETA"), 1);
  EXPECT_EQ(list.IndexOf("gamma"), -1);
  EXPECT_THROW(list[2], rtl::ERangeError);
  const uint32_t start = rtl::GetTickCount();
  rtl::Sleep(5);
  EXPECT_GE(rtl::TicksSince(start), 5u);
}
