/*
 * Wraps one SQLite connection and its prepared statements, turning each failed open, prepare,
 * bind, step or execute into an exception. A statement is prepared, bound through chained Bind
 * calls, stepped, and its columns read while Step has last returned true. It keeps the
 * connection's raw pointer for error texts, so it has to be destroyed before the database object
 * that made it.
 */
#include "platform/registry/Sqlite.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "platform/registry/RegistryException.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace registry {
namespace {

// SQLite's text, with the system's for the failures that come from the file system.
std::string ErrorText(sqlite3* db) {
  std::string text = db ? sqlite3_errmsg(db) : "out of memory";
  // The low byte is the primary code: SQLITE_IOERR_READ is 266, and 266 & 0xff gives 10,
  // SQLITE_IOERR.
  const int code = db ? (sqlite3_extended_errcode(db) & 0xff) : SQLITE_NOMEM;
  const int systemError = db ? sqlite3_system_errno(db) : 0;
  if ((code == SQLITE_CANTOPEN || code == SQLITE_IOERR) && systemError != 0)
    text += " (" + std::error_code(systemError, std::generic_category()).message() + ")";
  return text;
}

[[noreturn]] void Fail(sqlite3* db) { throw ERegistryException(ErrorText(db)); }

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  // On failure SQLite leaves statement_ null, so nothing leaks although the destructor does not
  // run after a throwing constructor.
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
    Fail(db_);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) Fail(db_);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would store as NULL.
  const char* bytes = text.empty() ? "" : text.data();
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before Step.
  if (sqlite3_bind_text(statement_, index, bytes, static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
      SQLITE_OK)
    Fail(db_);
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
  if (sqlite3_bind_null(statement_, index) != SQLITE_OK) Fail(db_);
  return *this;
}

bool SqliteStatement::Step() {
  switch (sqlite3_step(statement_)) {
    case SQLITE_ROW:
      return true;
    case SQLITE_DONE:
      return false;
    default:
      // Also reached with SQLITE_BUSY, once the wait for another connection's lock has run out.
      Fail(db_);
  }
}

int64_t SqliteStatement::ColumnInteger(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::ColumnText(int column) const {
  // The length is asked for after the pointer, the order SQLite wants; using it keeps text with
  // embedded zero bytes whole.
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
  return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
               : std::string();
}

SqliteDatabase::SqliteDatabase(const std::string& path, int busyTimeoutMs) {
  // SQLite would follow a link and create the file with the umask's mode; our files are private, and
  // SQLite gives its journals the database's mode.
  std::error_code missing;
  // symlink_status looks at the link itself: a dangling link counts as existing, is not created
  // through, and is refused by SQLITE_OPEN_NOFOLLOW below.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, missing))) {
    try {
      rtl::TFileStream(path, rtl::fmOpenWrite | rtl::fmShareDenyNone | rtl::fmOpenOrCreate);
    } catch (const rtl::Exception& e) {
      throw ERegistryException(e.Message());
    }
  }
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle. The text is copied out first because closing frees
    // the message, and the close happens here because the destructor will not run.
    const std::string text = ErrorText(db_);
    sqlite3_close(db_);
    throw ERegistryException(text);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyTimeoutMs);
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

void SqliteDatabase::Execute(std::string_view sql) {
  const std::string statements(sql);
  if (sqlite3_exec(db_, statements.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db_);
}

int64_t SqliteDatabase::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

}  // namespace registry
