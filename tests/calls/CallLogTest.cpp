/*
 * Checks the call log against a real SQLite file in the fixture's temporary directory. Tests write
 * through a TCallLog and read back through the same object or a second one on the same file, while
 * raw SQL on a separate connection plays an outside program that leaves an old table, a newer
 * version number or a held lock. Calls are stored whole with Add, or in two steps with Begin and
 * Complete.
 */
#include "calls/CallLog.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/registry/RegistryException.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace calls {
namespace {

class TCallLogTest : public ::testing::Test {
 protected:
  std::string Db() const { return dir_.PathOf("calls.db"); }
  // Runs SQL on a connection of its own, as another program would.
  void Sql(const std::string& Text) const {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open(Db().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, Text.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The error text comes from SQLite's allocator and must go back to it; on success the pointer
    // is still null, which sqlite3_free accepts.
    sqlite3_free(error);
    sqlite3_close(db);
  }

  // GoogleTest builds a new fixture for each test, so no calls or list entries carry over from one
  // test to the next.
  const testsupport::TTempDir dir_{"calls-test"};
};

TCallRecord Call(const std::string& Number, const std::string& Name, int Rings = 2) {
  TCallRecord call;
  // One digit of Rings fills the seconds: 2 gives 10:00:02, and so does 12. Calls with equal Rings
  // share a start time.
  call.Started = "2027-01-04 10:00:0" + std::to_string(Rings % 10);
  call.Number = Number;
  call.Name = Name;
  call.Rings = Rings;
  return call;
}

TEST_F(TCallLogTest, AFileOfTheFirstMachineIsBroughtForwardWithItsCalls) {
  // This older table has no columns for class, matched pattern, action, line or completeness, and
  // its user_version stays at SQLite's default of 0.
  Sql("CREATE TABLE calls (id INTEGER PRIMARY KEY, started TEXT NOT NULL, number TEXT NOT NULL,"
      " name TEXT NOT NULL, rings INTEGER NOT NULL, answered INTEGER NOT NULL, digits TEXT NOT NULL,"
      " message_file TEXT NOT NULL, message_ms INTEGER NOT NULL, duration_ms INTEGER NOT NULL);"
      "INSERT INTO calls VALUES (1, '2026-12-17 14:05:00', '5551234', 'JOHN DOE', 2, 1, '5',"
      " '/m/message.wav', 1500, 9000);");
  {
    TCallLog log(Db());
    const std::vector<TCallRecord> calls = log.Calls("");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Number, "5551234");
    EXPECT_EQ(calls[0].MessageMs, 1500);
    EXPECT_EQ(calls[0].Class, TCallClass::Unknown);
    EXPECT_EQ(calls[0].Action, TCallAction::Voicemail);
    EXPECT_TRUE(calls[0].Complete);
    // Shows that the upgraded table also takes new rows; with the old call it makes the two
    // counted after reopening.
    log.Add(Call("5550000", "NEW"));
  }
  // Opening again changes nothing; a later version is refused rather than misread.
  EXPECT_EQ(TCallLog(Db()).Calls("").size(), 2u);
  Sql("PRAGMA user_version = 9");
  // The braces matter: with parentheses this statement would declare a local function named Db,
  // construct nothing and never throw.
  EXPECT_THROW(TCallLog{Db()}, registry::ERegistryException);
}

TEST_F(TCallLogTest, PagesAreNewestFirstAndSearchTakesTheTextLiterally) {
  TCallLog log(Db());
  // Rings stays 2, so all five calls have the same start time and the order checked below cannot
  // come from it.
  for (int i = 1; i <= 5; ++i) log.Add(Call("555000" + std::to_string(i), i == 3 ? "100% SPAM" : "JOHN"));
  const std::vector<TCallRecord> first = log.Page({"", 0, 2});
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].Number, "5550005");
  // Paging goes by the last Id seen, which is itself left out: the first page holds calls 5 and 4,
  // the second 3 and 2.
  const std::vector<TCallRecord> second = log.Page({"", first.back().Id, 2});
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].Number, "5550003");
  EXPECT_EQ(log.Page({"0% s", 0, 50}).size(), 1u);  // any case, '%' is no wildcard
  EXPECT_EQ(log.Page({"_", 0, 50}).size(), 0u);     // nor is '_'
  EXPECT_EQ(log.Page({"5550004", 0, 50}).size(), 1u);
  EXPECT_EQ(log.Page({"", 0, 0}).size(), 1u);  // a limit below 1 is 1
}

TEST_F(TCallLogTest, ACallIsWrittenIncompleteAndCompletedAndDeletedWithItsMessageFile) {
  TCallLog log(Db());
  TCallRecord call = Call("5551234", "JOHN DOE");
  call.MessageFile = dir_.PathOf("message.wav");
  // The file has to exist beforehand, or the check after DeleteCall would pass without anything
  // being deleted.
  testsupport::WriteFileText(call.MessageFile, "RIFF");
  // The record must keep the id that Begin returns, since Complete is given nothing but the
  // record.
  call.Id = log.Begin(call);
  EXPECT_FALSE(log.Call(call.Id)->Complete);
  call.Digits = "5";
  call.Class = TCallClass::Blocked;
  call.Matched = "555*";
  call.Action = TCallAction::Greeting;
  call.Line = "home";
  log.Complete(call);
  const std::optional<TCallRecord> stored = log.Call(call.Id);
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->Complete);
  EXPECT_EQ(stored->Digits, "5");
  EXPECT_EQ(stored->Class, TCallClass::Blocked);
  EXPECT_EQ(stored->Matched, "555*");
  EXPECT_EQ(stored->Action, TCallAction::Greeting);
  EXPECT_EQ(stored->Line, "home");

  EXPECT_TRUE(log.DeleteCall(call.Id));
  EXPECT_FALSE(std::filesystem::exists(call.MessageFile));
  EXPECT_FALSE(log.Call(call.Id));
  // Deleting a call that is already gone is no error, just false.
  EXPECT_FALSE(log.DeleteCall(call.Id));
}

TEST_F(TCallLogTest, ListEntriesMoveBetweenListsAndEveryChangeIsSeenByAnotherConnection) {
  TCallLog log(Db());
  const TCallLog watcher(Db());
  // Only growth of the count is tested, so the test does not depend on how much one write adds.
  const int64_t before = watcher.ChangeCount();
  log.AddListEntry(TListKind::Block, "+1900*", "premium");
  log.AddListEntry(TListKind::Allow, "5551234", "");
  EXPECT_GT(watcher.ChangeCount(), before);
  log.AddListEntry(TListKind::Allow, "+1900*", "changed my mind");  // moves, keeps one entry
  std::vector<TListEntry> entries = watcher.ListEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Kind, TListKind::Allow);
  EXPECT_EQ(entries[0].Note, "changed my mind");
  EXPECT_THROW(log.AddListEntry(TListKind::Block, "", ""), registry::ERegistryException);
  // A new baseline, taken after the refused entry, so that the growth below can come only from the
  // removal.
  const int64_t seen = watcher.ChangeCount();
  EXPECT_TRUE(log.RemoveListEntry("5551234"));
  EXPECT_FALSE(log.RemoveListEntry("5551234"));
  EXPECT_GT(watcher.ChangeCount(), seen);
  EXPECT_EQ(watcher.ListEntries().size(), 1u);
}

TEST_F(TCallLogTest, AWriteWaitsForALockHeldLongerThanOneAttemptAndWarnsOnce) {
  std::vector<std::string> warnings;
  // The writer opens the file before the holder thread starts, so only the Add below meets the
  // lock.
  TCallLog writer(Db(), [&](const std::string& Text) { warnings.push_back(Text); });
  std::atomic<bool> locked{false};
  std::thread holder([&] {
    sqlite3* db = nullptr;
    sqlite3_open(Db().c_str(), &db);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for a first write that
    // never comes here.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    locked = true;
    // Longer than one attempt's busy wait (5 s).
    std::this_thread::sleep_for(std::chrono::milliseconds(6500));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  });
  while (!locked) std::this_thread::yield();
  // The lock is held for 6.5 s against a 5 s busy wait, so the first attempt runs out and a later
  // one must succeed.
  EXPECT_GT(writer.Add(Call("5551234", "")), 0);
  holder.join();
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(writer.Calls("").size(), 1u);
}

}  // namespace
}  // namespace calls
