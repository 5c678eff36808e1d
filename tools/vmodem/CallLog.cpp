/*
 * Keeps call records as rows of one SQLite table and reads them back in time order. Constructing
 * the log does all the opening (folders, then database, then table), so Add and Calls can rely on
 * the table. Add and Calls list the columns in the same order, and a new field has to go into both
 * as well as into the schema.
 */
#include "tools/vmodem/CallLog.h"

#include <filesystem>

#include "platform/registry/RegistryException.h"
#include "platform/registry/Sqlite.h"
#include "platform/rtl/Files.h"

namespace vmodem {
namespace {

// Another machine on the same log may hold its lock for a moment.
constexpr int kBusyTimeoutMs = 5000;

// A table that already exists is left as it is, so a column added here does not reach an older
// database.
constexpr std::string_view kSchema =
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

std::unique_ptr<registry::SqliteDatabase> Open(const std::string& Path) {
  const std::string folder = std::filesystem::path(Path).parent_path().string();
  std::string why;
  // A bare file name such as calls.db has no parent folder, and then there is nothing to create.
  if (!folder.empty() && !rtl::CreatePrivateFolders(folder, why)) throw registry::ERegistryException(why);
  auto db = std::make_unique<registry::SqliteDatabase>(Path, kBusyTimeoutMs);
  db->Execute(kSchema);
  return db;
}

}  // namespace

TCallLog::TCallLog(const std::string& Path) : db_(Open(Path)) {}

TCallLog::~TCallLog() = default;

void TCallLog::Add(const TCallRecord& Call) {
  registry::SqliteStatement insert = db_->Prepare(
      "INSERT INTO calls (started, number, name, rings, answered, digits, message_file, message_ms, "
      "duration_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
  insert.Bind(1, Call.Started)
      .Bind(2, Call.Number)
      .Bind(3, Call.Name)
      .Bind(4, int64_t{Call.Rings})
      .Bind(5, int64_t{Call.Answered ? 1 : 0})
      .Bind(6, Call.Digits)
      .Bind(7, Call.MessageFile)
      .Bind(8, int64_t{Call.MessageMs})
      .Bind(9, int64_t{Call.DurationMs});
  insert.Step();
}

std::vector<TCallRecord> TCallLog::Calls(const std::string& Since) const {
  // Times compare as text, which works because they run from year to second in fixed widths. A
  // bare 2026-12-17 sorts before 2026-12-17 00:00:00, so it takes in the whole day. Calls of the
  // same second follow their id.
  registry::SqliteStatement select = db_->Prepare(
      "SELECT started, number, name, rings, answered, digits, message_file, message_ms, duration_ms "
      "FROM calls WHERE started >= ?1 ORDER BY started, id");
  select.Bind(1, Since);
  std::vector<TCallRecord> calls;
  while (select.Step()) {
    TCallRecord call;
    call.Started = select.ColumnText(0);
    call.Number = select.ColumnText(1);
    call.Name = select.ColumnText(2);
    call.Rings = static_cast<int32_t>(select.ColumnInteger(3));
    call.Answered = select.ColumnInteger(4) != 0;
    call.Digits = select.ColumnText(5);
    call.MessageFile = select.ColumnText(6);
    call.MessageMs = static_cast<int32_t>(select.ColumnInteger(7));
    call.DurationMs = static_cast<int32_t>(select.ColumnInteger(8));
    calls.push_back(std::move(call));
  }
  return calls;
}

}  // namespace vmodem
