/*
 * Keeps the calls and the caller lists in one SQLite database that other programs may use at the
 * same time. Opening it brings the schema up to date. Writes run inside Retrying, which makes each
 * one a transaction and repeats it while another connection holds the lock; a change of rows also
 * calls Touch there, so a reader can tell from ChangeCount that something is new. Reads run
 * outside Retrying, and ReadRow relies on the column order of kSelectCalls.
 */
#include "calls/CallLog.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "platform/registry/RegistryException.h"
#include "platform/registry/Sqlite.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Ticks.h"

namespace calls {
namespace {

// One attempt waits this long for another connection's lock; the whole write up to kLockWaitMs.
constexpr int kBusyTimeoutMs = 5000;
// Migrate writes this number into the file and refuses a file with a higher one; a further schema
// step needs its own test of the number found.
constexpr int kSchemaVersion = 1;
constexpr int32_t kMostPerPage = 1000;

// Version 0: the table as the first answering machine wrote it.
constexpr std::string_view kVersion0 =
    "CREATE TABLE IF NOT EXISTS calls ("
    " id INTEGER PRIMARY KEY,"
    " started TEXT NOT NULL,"
    " number TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " rings INTEGER NOT NULL,"
    " answered INTEGER NOT NULL,"
    " digits TEXT NOT NULL,"
    " message_file TEXT NOT NULL,"
    " message_ms INTEGER NOT NULL,"
    " duration_ms INTEGER NOT NULL)";

// Version 1: screening (class, matched entry, action), the line, incomplete rows, the lists and a
// change counter. Calls of version 0 were all answered by the plain machine: unknown, voicemail.
constexpr std::string_view kVersion1 =
    "ALTER TABLE calls ADD COLUMN class TEXT NOT NULL DEFAULT 'unknown';"
    "ALTER TABLE calls ADD COLUMN matched TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE calls ADD COLUMN action TEXT NOT NULL DEFAULT 'voicemail';"
    "ALTER TABLE calls ADD COLUMN line TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE calls ADD COLUMN complete INTEGER NOT NULL DEFAULT 1;"
    "CREATE INDEX calls_started ON calls (started);"
    "CREATE TABLE lists ("
    " id INTEGER PRIMARY KEY,"
    " list TEXT NOT NULL,"
    " pattern TEXT NOT NULL UNIQUE,"
    " note TEXT NOT NULL,"
    " added TEXT NOT NULL);"
    "CREATE TABLE changes (count INTEGER NOT NULL);"
    "INSERT INTO changes VALUES (0);";

// Every column, in the order ReadRow reads them.
constexpr std::string_view kSelectCalls =
    "SELECT id, started, number, name, rings, answered, digits, message_file, message_ms, duration_ms, "
    "class, matched, action, line, complete FROM calls";

std::unique_ptr<registry::SqliteDatabase> Open(const std::string& Path) {
  const std::string folder = std::filesystem::path(Path).parent_path().string();
  std::string why;
  if (!folder.empty() && !rtl::CreatePrivateFolders(folder, why)) throw registry::ERegistryException(why);
  auto db = std::make_unique<registry::SqliteDatabase>(Path, kBusyTimeoutMs);
  // WAL lets readers go on while another connection writes. It is set here, before Retrying begins
  // a transaction, because SQLite cannot switch to it inside one.
  db->Execute("PRAGMA journal_mode=WAL");
  db->Execute("PRAGMA synchronous=FULL");
  return db;
}

// Goes by the error's text, such as SQLite's "database is locked"; an error without these words
// ends Retrying at once.
bool IsLocked(const registry::ERegistryException& Error) {
  const std::string& text = Error.Message();
  return text.find("locked") != std::string::npos || text.find("busy") != std::string::npos;
}

TCallRecord ReadRow(const registry::SqliteStatement& Row) {
  TCallRecord call;
  call.Id = Row.ColumnInteger(0);
  call.Started = Row.ColumnText(1);
  call.Number = Row.ColumnText(2);
  call.Name = Row.ColumnText(3);
  call.Rings = static_cast<int32_t>(Row.ColumnInteger(4));
  call.Answered = Row.ColumnInteger(5) != 0;
  call.Digits = Row.ColumnText(6);
  call.MessageFile = Row.ColumnText(7);
  call.MessageMs = static_cast<int32_t>(Row.ColumnInteger(8));
  call.DurationMs = static_cast<int32_t>(Row.ColumnInteger(9));
  // A class or action name this program does not know gets a default, so one odd row does not
  // spoil the whole list.
  call.Class = ClassFromName(Row.ColumnText(10)).value_or(TCallClass::Unknown);
  call.Matched = Row.ColumnText(11);
  call.Action = ActionFromName(Row.ColumnText(12)).value_or(TCallAction::Voicemail);
  call.Line = Row.ColumnText(13);
  call.Complete = Row.ColumnInteger(14) != 0;
  return call;
}

// The values of ?1 to ?14, in the order of kSelectCalls after the id.
void BindValues(registry::SqliteStatement& Statement, const TCallRecord& Call, bool Complete) {
  Statement.Bind(1, Call.Started)
      .Bind(2, Call.Number)
      .Bind(3, Call.Name)
      .Bind(4, int64_t{Call.Rings})
      .Bind(5, int64_t{Call.Answered ? 1 : 0})
      .Bind(6, Call.Digits)
      .Bind(7, Call.MessageFile)
      .Bind(8, int64_t{Call.MessageMs})
      .Bind(9, int64_t{Call.DurationMs})
      .Bind(10, ClassName(Call.Class))
      .Bind(11, Call.Matched)
      .Bind(12, ActionName(Call.Action))
      .Bind(13, Call.Line)
      .Bind(14, int64_t{Complete ? 1 : 0});
}

// LIKE with the search text taken literally.
std::string LikePattern(std::string_view Text) {
  std::string pattern = "%";
  for (const char c : Text) {
    // The backslash is the sign named in Page's ESCAPE clause, so it is escaped as well: the
    // search text 5%_ becomes %5\%\_%.
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + "%";
}

}  // namespace

TCallLog::TCallLog(const std::string& Path, TWarning Warning)
    : path_(Path), warning_(std::move(Warning)), db_(Open(Path)) {
  Retrying([this] { Migrate(); });
}

TCallLog::~TCallLog() = default;

// Runs in Retrying's transaction, so the version is read under the write lock: of two programs
// that open a new file, the second waits, then finds 1 and skips the steps. A failure halfway
// rolls everything back.
void TCallLog::Migrate() {
  registry::SqliteStatement version = db_->Prepare("PRAGMA user_version");
  version.Step();
  const int64_t found = version.ColumnInteger(0);
  if (found > kSchemaVersion)
    throw registry::ERegistryException(path_ + ": the call log is of a later version (" +
                                       std::to_string(found) + ") than this program knows");
  // A new file and one with the version 0 table both read 0, so the first statement has to accept
  // a table that exists before the second adds columns to it.
  if (found < 1) {
    db_->Execute(kVersion0);
    db_->Execute(kVersion1);
  }
  db_->Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
}

// Belongs in the transaction of the change it counts, so that a rollback takes back both.
void TCallLog::Touch() { db_->Execute("UPDATE changes SET count = count + 1"); }

// Write may run more than once, so it must set outer variables afresh and not add to them. It must
// not call a method that uses Retrying itself: SQLite allows no BEGIN inside a transaction.
void TCallLog::Retrying(const std::function<void()>& Write) {
  const uint32_t start = rtl::GetTickCount();
  bool warned = false;
  for (;;) {
    try {
      // IMMEDIATE takes the write lock before Write runs, so nothing Write reads can be changed by
      // another connection before it writes.
      db_->Execute("BEGIN IMMEDIATE");
      try {
        Write();
        db_->Execute("COMMIT");
        return;
      } catch (...) {
        db_->Execute("ROLLBACK");
        throw;
      }
    } catch (const registry::ERegistryException& e) {
      // The loop has no sleep of its own, as the busy timeout makes an attempt wait for the lock.
      // The limit is tested only after a failed attempt, so the wait can run past it by about one
      // attempt.
      if (!IsLocked(e) || rtl::TicksSince(start) >= static_cast<uint32_t>(kLockWaitMs)) throw;
      if (!warned && warning_)
        warning_(path_ + " is locked by another program; waiting for it (at most 3 minutes)");
      warned = true;
    }
  }
}

int64_t TCallLog::Add(const TCallRecord& Call) {
  int64_t id = 0;
  Retrying([&] {
    registry::SqliteStatement insert = db_->Prepare(
        "INSERT INTO calls (started, number, name, rings, answered, digits, message_file, message_ms, "
        "duration_ms, class, matched, action, line, complete) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
    BindValues(insert, Call, Call.Complete);
    insert.Step();
    // SQLite keeps this id per connection, so an insert by another program does not disturb it.
    id = db_->LastInsertId();
    Touch();
  });
  return id;
}

int64_t TCallLog::Begin(const TCallRecord& Call) {
  TCallRecord started = Call;
  started.Complete = false;
  return Add(started);
}

// An id without a row changes nothing and is no error, which is why the call book's Replay looks
// the row up first.
void TCallLog::Write(const TCallRecord& Call, bool Complete) {
  Retrying([&] {
    registry::SqliteStatement update = db_->Prepare(
        "UPDATE calls SET started = ?1, number = ?2, name = ?3, rings = ?4, answered = ?5, digits = ?6, "
        "message_file = ?7, message_ms = ?8, duration_ms = ?9, class = ?10, matched = ?11, action = ?12, "
        "line = ?13, complete = ?14 WHERE id = ?15");
    BindValues(update, Call, Complete);
    update.Bind(15, Call.Id);
    update.Step();
    Touch();
  });
}

// Since is compared as text, so it has to be written in the same form as the started column.
std::vector<TCallRecord> TCallLog::Calls(const std::string& Since) const {
  registry::SqliteStatement select =
      db_->Prepare(std::string(kSelectCalls) + " WHERE started >= ?1 ORDER BY started, id");
  select.Bind(1, Since);
  std::vector<TCallRecord> calls;
  while (select.Step()) calls.push_back(ReadRow(select));
  return calls;
}

std::vector<TCallRecord> TCallLog::Page(const TCallQuery& Query) const {
  // One statement per shape, so a page after the first seeks to its id instead of walking down to it.
  std::string sql = std::string(kSelectCalls) + " WHERE id < ?1";
  if (!Query.Search.empty()) sql += " AND (number LIKE ?2 ESCAPE '\\' OR name LIKE ?2 ESCAPE '\\')";
  // The limit keeps its number 3 even when the text has no ?2; that one is bound below only when
  // the search put it in.
  registry::SqliteStatement select = db_->Prepare(sql + " ORDER BY id DESC LIMIT ?3");
  const int32_t limit = Query.Limit < 1 ? 1 : (Query.Limit > kMostPerPage ? kMostPerPage : Query.Limit);
  // Without a BeforeId the largest integer stands in, so the page starts at the newest call. With
  // ids 1 to 50 and a limit of 20, the first page holds 50 to 31, and BeforeId 31 gives 30 to 11.
  select.Bind(1, Query.BeforeId > 0 ? Query.BeforeId : INT64_MAX).Bind(3, int64_t{limit});
  if (!Query.Search.empty()) select.Bind(2, LikePattern(Query.Search));
  std::vector<TCallRecord> calls;
  while (select.Step()) calls.push_back(ReadRow(select));
  return calls;
}

std::optional<TCallRecord> TCallLog::Call(int64_t Id) const {
  registry::SqliteStatement select = db_->Prepare(std::string(kSelectCalls) + " WHERE id = ?1");
  select.Bind(1, Id);
  if (!select.Step()) return std::nullopt;
  return ReadRow(select);
}

// The file goes before the row: if it cannot be removed, the row stays and still names it. A file
// already gone is accepted, so a deletion that failed at the row can be repeated.
bool TCallLog::DeleteCall(int64_t Id) {
  const std::optional<TCallRecord> call = Call(Id);
  if (!call) return false;
  // The file is the one the log names, nothing a caller of this function could point elsewhere.
  if (!call->MessageFile.empty() && ::unlink(call->MessageFile.c_str()) != 0 && errno != ENOENT)
    throw registry::ERegistryException(call->MessageFile + ": " + std::strerror(errno));
  Retrying([&] {
    registry::SqliteStatement remove = db_->Prepare("DELETE FROM calls WHERE id = ?1");
    remove.Bind(1, Id);
    remove.Step();
    Touch();
  });
  return true;
}

void TCallLog::AddListEntry(TListKind Kind, const std::string& Pattern, const std::string& Note) {
  std::string why;
  if (!ValidPattern(Pattern, why)) throw registry::ERegistryException(why);
  const std::string added = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now());
  Retrying([&] {
    // A pattern is unique across both lists, so adding a blocked one as allowed moves its single
    // row to the other list. The note is replaced too, while the id and the added time stay.
    registry::SqliteStatement upsert = db_->Prepare(
        "INSERT INTO lists (list, pattern, note, added) VALUES (?1, ?2, ?3, ?4)"
        " ON CONFLICT (pattern) DO UPDATE SET list = ?1, note = ?3");
    upsert.Bind(1, ListName(Kind)).Bind(2, Pattern).Bind(3, Note).Bind(4, added);
    upsert.Step();
    Touch();
  });
}

bool TCallLog::RemoveListEntry(const std::string& Pattern) {
  bool removed = false;
  Retrying([&] {
    registry::SqliteStatement remove = db_->Prepare("DELETE FROM lists WHERE pattern = ?1");
    remove.Bind(1, Pattern);
    remove.Step();
    // changes() tells the rows of the last statement that wrote, so it is read before Touch, whose
    // own update would make it 1 even for a pattern that was not there.
    registry::SqliteStatement changes = db_->Prepare("SELECT changes()");
    changes.Step();
    removed = changes.ColumnInteger(0) > 0;
    Touch();
  });
  return removed;
}

std::vector<TListEntry> TCallLog::ListEntries() const {
  registry::SqliteStatement select =
      db_->Prepare("SELECT id, list, pattern, note, added FROM lists ORDER BY list, pattern");
  std::vector<TListEntry> entries;
  while (select.Step()) {
    TListEntry entry;
    entry.Id = select.ColumnInteger(0);
    // An entry whose list name is not known counts as blocked.
    entry.Kind = ListFromName(select.ColumnText(1)).value_or(TListKind::Block);
    entry.Pattern = select.ColumnText(2);
    entry.Note = select.ColumnText(3);
    entry.Added = select.ColumnText(4);
    entries.push_back(std::move(entry));
  }
  return entries;
}

// Gives 0 when the table has no row; otherwise only the difference from an earlier reading tells
// anything.
int64_t TCallLog::ChangeCount() const {
  registry::SqliteStatement select = db_->Prepare("SELECT count FROM changes");
  return select.Step() ? select.ColumnInteger(0) : 0;
}

}  // namespace calls
