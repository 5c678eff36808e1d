#pragma once
// A thin RAII layer over the SQLite C interface, only as much as the registry needs. Every failure
// raises ERegistryException with SQLite's message (and the system's, for file errors). Values reach
// SQL only through bound parameters.
//
// Threads: a connection and its statements are used by one thread at a time.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace registry {

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters are numbered from 1, as in "?1".
  SqliteStatement& Bind(int index, int64_t value);
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& BindNull(int index);

  // Runs to the next row: true when a row is there to read, false when the statement is done.
  bool Step();

  // Columns are numbered from 0.
  int64_t ColumnInteger(int column) const;
  std::string ColumnText(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

class SqliteDatabase {
 public:
  // Opens the file, creating it when missing. Waits up to busyTimeoutMs for a lock held by another
  // connection before a statement gives up with "database is locked".
  SqliteDatabase(const std::string& path, int busyTimeoutMs);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Runs statements without parameters, discarding any rows.
  void Execute(std::string_view sql);
  SqliteStatement Prepare(std::string_view sql) { return SqliteStatement(db_, sql); }
  int64_t LastInsertId() const;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace registry
