/*
 * Checks memory and file streams, private folder creation, the string list and the tick counter.
 * The file tests work on real files in temporary folders, because they depend on what the system
 * does with locks, links and permission bits. Several streams are opened on one file at once, and
 * block scopes decide when a stream closes and gives up its lock.
 */
#include "platform/rtl/Streams.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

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
  // Read may return fewer bytes than asked: four remain after position 1, and the next call
  // returns 0 for the end.
  EXPECT_EQ(s.Read(buf, 10), 4);
  EXPECT_EQ(std::string(buf, 4), "ello");
  EXPECT_EQ(s.Read(buf, 10), 0);
  s.Seek(-2, rtl::TSeekOrigin::soEnd);
  EXPECT_EQ(s.Position(), 3);
  // Two bytes remain at position 3. ReadBuffer needs all three, so it throws where Read would
  // return a short count.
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
    // The lock holds between two streams of one process too. The reader below asks for
    // fmShareDenyNone and gets in beside the writer.
    EXPECT_THROW(rtl::TFileStream(name, rtl::fmOpenWrite | rtl::fmShareDenyWrite), rtl::EFOpenError);
    rtl::TFileStream reader(name, rtl::fmOpenRead | rtl::fmShareDenyNone);
    char buf[3];
    reader.ReadBuffer(buf, 3);
    EXPECT_EQ(std::string(buf, 3), "abc");
  }
  {
    // A device is no one writer's: two at once both open it, as other programs' writers do.
    rtl::TFileStream first("/dev/null", rtl::fmCreate);
    EXPECT_NO_THROW(rtl::TFileStream("/dev/null", rtl::fmCreate));
  }
  try {
    rtl::TFileStream missing((dir / "none" / "x").string(), rtl::fmOpenRead);
    FAIL() << "opened a missing file";
  } catch (const rtl::EFOpenError& e) {
    EXPECT_NE(e.Message().find("No such file or directory"), std::string::npos) << e.Message();
  }
}

TEST(Streams, WrittenFilesAreNeverOpenedThroughALinkAndCreatedPrivate) {
  const testsupport::TTempDir dir("rtl-streams");
  std::ofstream(dir / "target") << "kept";
  fs::create_symlink(dir / "target", dir / "link");
  // Points at a file that does not exist, so creating through it would make "absent"; a later
  // check shows that it was not made.
  fs::create_symlink(dir / "absent", dir / "dangling");
  const std::string notFollowed = "It is a symbolic link, which is not followed";
  for (const char* name : {"link", "dangling"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.PathOf(name);
    // Both ways of opening for writing must refuse the link, but they raise different exception
    // types and texts.
    try {
      rtl::TFileStream created(path, rtl::fmCreate);
      ADD_FAILURE() << "created through a link";
    } catch (const rtl::EFCreateError& e) {
      EXPECT_EQ(e.Message(), "Cannot create file \"" + path + "\". " + notFollowed);
    }
    try {
      rtl::TFileStream opened(path, rtl::fmOpenWrite | rtl::fmOpenOrCreate);
      ADD_FAILURE() << "opened through a link";
    } catch (const rtl::EFOpenError& e) {
      EXPECT_EQ(e.Message(), "Cannot open file \"" + path + "\". " + notFollowed);
    }
  }
  EXPECT_FALSE(fs::exists(dir / "absent"));
  {
    rtl::TFileStream reader(dir.PathOf("link"), rtl::fmOpenRead);  // reading may follow a link
    // The four bytes of "kept" also show that the refused fmCreate did not empty the target.
    EXPECT_EQ(reader.Size(), 4);
  }

  // fmCreate empties a file only once it holds the writer's lock.
  {
    // While this lock is held fmCreate must fail; if it emptied the file before asking for the
    // lock, it would destroy data under another writer.
    rtl::TFileStream holder(dir.PathOf("target"), rtl::fmOpenWrite | rtl::fmShareDenyWrite);
    EXPECT_THROW(rtl::TFileStream(dir.PathOf("target"), rtl::fmCreate), rtl::EFCreateError);
  }
  {
    rtl::TFileStream created(dir.PathOf("target"), rtl::fmCreate);
    EXPECT_EQ(created.Size(), 0);
    rtl::TFileStream fresh(dir.PathOf("fresh"), rtl::fmOpenWrite | rtl::fmOpenOrCreate);
  }
  // A new file is readable and writable by its owner alone, mode 0600.
  EXPECT_EQ(fs::status(dir / "fresh").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  std::ofstream(dir / "fresh") << "abc";
  {
    rtl::TFileStream reopened(dir.PathOf("fresh"), rtl::fmOpenWrite | rtl::fmOpenOrCreate);
    EXPECT_EQ(reopened.Size(), 3) << "an existing file is kept";
  }
}

TEST(Files, CreatePrivateFoldersMakesEachMissingFolder0700) {
  const testsupport::TTempDir dir("rtl-files");
  std::ofstream(dir / "plain") << "x";
  std::string why;
  EXPECT_TRUE(rtl::CreatePrivateFolders(dir.PathOf("a/b/c"), why)) << why;
  // Each level is checked, since a folder in the middle with wider permissions would be missed by
  // looking at the last one.
  for (const char* made : {"a", "a/b", "a/b/c"})
    EXPECT_EQ(fs::status(dir / made).permissions(), fs::perms::owner_all) << made;
  EXPECT_TRUE(rtl::CreatePrivateFolders(dir.PathOf("a/b"), why)) << "one that exists is success";
  const fs::perms before = fs::status(dir.Path()).permissions();
  EXPECT_TRUE(rtl::CreatePrivateFolders(dir.PathOf("."), why));
  EXPECT_EQ(fs::status(dir.Path()).permissions(), before) << "a folder that exists keeps its mode";

  // "plain" is a regular file, so it can neither hold a folder nor count as an existing one. The
  // reason names the path that was asked for.
  EXPECT_FALSE(rtl::CreatePrivateFolders(dir.PathOf("plain/sub"), why));
  EXPECT_EQ(why, dir.PathOf("plain/sub") + ": Not a directory");
  EXPECT_FALSE(rtl::CreatePrivateFolders(dir.PathOf("plain"), why));
  EXPECT_EQ(why, dir.PathOf("plain") + ": Not a directory");
}

TEST(Streams, StringListAndTicks) {
  rtl::TStringList list;
  EXPECT_EQ(list.Add("Alpha"), 0);
  EXPECT_EQ(list.Add("beta"), 1);
  EXPECT_EQ(list.Count(), 2);
  // The lookup ignores case and gives -1 when nothing matches, while an index past the end throws.
  EXPECT_EQ(list.IndexOf("BETA"), 1);
  EXPECT_EQ(list.IndexOf("gamma"), -1);
  EXPECT_THROW(list[2], rtl::ERangeError);
  const uint32_t start = rtl::GetTickCount();
  rtl::Sleep(5);
  // Only a lower bound is checked, as a busy machine may sleep much longer.
  EXPECT_GE(rtl::TicksSince(start), 5u);
}
