/*
 * Tests that a call survives the journal's text form unchanged, and that calls made while the
 * database is unusable wait in the journal until it works again. The second test runs in a
 * temporary folder and depends on its order: break the database, record a call, remove the broken
 * file, record another.
 */
#include "calls/CallBook.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace calls {
namespace {

TEST(CallBookTest, JournalLinesKeepEveryByteOfACall) {
  TCallRecord call;
  call.Id = 7;
  call.Started = "2027-01-04 10:00:00";
  call.Number = "+1 555\t1234";
  // The length 10 covers nine characters and the literal's closing NUL, so a zero byte has to
  // survive as well.
  call.Name = std::string("A\\B\n\x1b[2J\xff", 10);
  call.Rings = 3;
  call.Answered = true;
  call.MessageFile = "/m/message x.wav";
  call.MessageMs = 1200;
  call.Class = TCallClass::Private;
  call.Action = TCallAction::Screen;
  call.Line = "office";
  call.Complete = false;
  const std::string line = JournalLine(call);
  // A raw line break from the name would split the record into two journal lines.
  EXPECT_EQ(line.find('\n'), std::string::npos);
  const std::optional<TCallRecord> back = ReadJournalLine(line);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Number, call.Number);
  EXPECT_EQ(back->Name, call.Name);
  EXPECT_EQ(back->Class, call.Class);
  EXPECT_EQ(back->Action, call.Action);
  EXPECT_EQ(back->Line, call.Line);
  EXPECT_FALSE(back->Complete);
  // A line cut short (a crash while it was written) is no call.
  EXPECT_FALSE(ReadJournalLine(line.substr(0, line.size() - 2)));
  EXPECT_FALSE(ReadJournalLine("7\tgarbage"));
}

TEST(CallBookTest, ACorruptLogIsToldOnceAndItsCallsGoInOnceItCanBeUsed) {
  const testsupport::TTempDir dir("calls-book-test");
  const std::string db = dir.PathOf("calls.db");
  // 4096 letters are no valid database, so opening it must fail and warn.
  testsupport::WriteFileText(db, std::string(4096, 'x'));
  std::vector<std::string> warnings;
  TCallBook book(db, dir.Path().string(), [&](const std::string& Text) { warnings.push_back(Text); });
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(db), std::string::npos);
  EXPECT_TRUE(book.Lists().empty());

  TCallRecord first;
  first.Started = "2027-01-04 10:00:00";
  first.Number = "5551234";
  book.Begin(first);
  first.MessageFile = dir.PathOf("message.wav");
  book.Complete(first);
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(book.JournalPath()));

  std::filesystem::remove(db);  // the user repaired it
  TCallRecord second;
  second.Started = "2027-01-04 10:01:00";
  // Completing this call also brings the waiting first call into the new database.
  book.Complete(second);
  const std::vector<TCallRecord> calls = TCallLog(db).Calls("");
  // Two records, not three: Begin and Complete of the first call end up as one.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Number, "5551234");
  EXPECT_EQ(calls[0].MessageFile, dir.PathOf("message.wav"));
  EXPECT_TRUE(calls[0].Complete);
  EXPECT_FALSE(std::filesystem::exists(book.JournalPath()));
}

}  // namespace
}  // namespace calls
