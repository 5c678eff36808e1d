/*
 * Keeps registry keys and typed values in an SQLite database and reaches them by path. A path
 * starts at the hive's root or at currentKey_, where kHiveRoot stands for the root; FindKey
 * follows it without changing anything, while CreateKey adds the missing keys. Changes run in
 * InWriteTransaction, which opens a transaction of its own or joins the one started by
 * BeginUpdate. A group of writes can thus be kept by EndUpdate or dropped by CancelUpdate.
 */
#include "platform/registry/RegIniFile.h"

#include <filesystem>
#include <system_error>

#include "platform/registry/DatabasePath.h"
#include "platform/registry/Sqlite.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"

namespace registry {
namespace {

constexpr int kBusyTimeoutMs = 5000;
// Stored in the file's user_version. It must not be 0, which SQLite reports for a database where
// no version was set.
constexpr int64_t kSchemaVersion = 1;

// Hive roots are rows without a parent, one per hive. Names compare with NOCASE, which folds ASCII
// letters only, and keep the spelling they were inserted with. Deleting a key cascades to its
// subkeys and values; a write into a key another handle has deleted fails on the foreign key.
constexpr std::string_view kSchema = R"sql(
  CREATE TABLE keys(
    id INTEGER PRIMARY KEY,
    hive INTEGER NOT NULL,
    parent INTEGER REFERENCES keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL COLLATE NOCASE,
    UNIQUE(parent, name));
  CREATE UNIQUE INDEX hive_roots ON keys(hive) WHERE parent IS NULL;
  CREATE TABLE entries(
    key INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL COLLATE NOCASE,
    kind INTEGER NOT NULL,
    integer INTEGER,
    text TEXT,
    UNIQUE(key, name));
)sql";

void CreateFolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare file name has no folder part, so there is nothing to create.
  if (folder.empty()) return;
  // The settings are the user's own: a folder made for them is private.
  if (std::string why; !rtl::CreatePrivateFolders(folder.string(), why))
    throw ERegistryException("cannot create the folder '" + folder.string() + "': " + why);
}

}  // namespace

// During an update Work joins the open transaction, because SQLite does not nest BEGIN. An
// exception then rolls nothing back here: what Work did before it stays in the update until
// EndUpdate or CancelUpdate.
template <typename Work>
void TRegIniFile::InWriteTransaction(Work&& work) {
  if (updating_) {
    work();
    return;
  }
  // IMMEDIATE takes the write lock at the start, so what Work reads cannot be changed by another
  // connection before it writes.
  db_->Execute("BEGIN IMMEDIATE");
  try {
    work();
    db_->Execute("COMMIT");
  } catch (...) {
    try {
      db_->Execute("ROLLBACK");
    } catch (const ERegistryException&) {
      // SQLite has rolled back already after some failures; the first error is the one to report.
    }
    throw;
  }
}

TRegIniFile::TRegIniFile() : TRegIniFile(DefaultRegistryPath()) {}

TRegIniFile::TRegIniFile(const std::string& dbPath) : fileName_(dbPath) {
  try {
    CreateFolderOf(fileName_);
    db_ = std::make_unique<SqliteDatabase>(fileName_, kBusyTimeoutMs);
    // WAL lets readers go on while an update holds the write lock; FULL makes a commit durable
    // whichever journal mode the file system allows.
    db_->Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
    CreateSchema();
  } catch (const ERegistryException& e) {
    throw ERegistryException(
        rtl::Format("Cannot open the registry database '%s': %s", fileName_, e.Message()));
  }
}

// An update still open is rolled back, not saved.
TRegIniFile::~TRegIniFile() { CancelUpdate(); }

void TRegIniFile::CreateSchema() {
  auto version = [this] {
    SqliteStatement query = db_->Prepare("PRAGMA user_version");
    return query.Step() ? query.ColumnInteger(0) : 0;
  };
  // The usual case of an existing database ends here without taking the write lock.
  if (version() == kSchemaVersion) return;
  InWriteTransaction([&] {
    // Another process may have created it while this one waited for the lock.
    const int64_t found = version();
    if (found == 0) {
      // Tables and version number are committed together, so no other connection sees one without
      // the other.
      db_->Execute(kSchema);
      db_->Execute(rtl::Format("PRAGMA user_version = %d", kSchemaVersion));
    } else if (found != kSchemaVersion) {
      throw ERegistryException(rtl::Format("unknown registry format %d", found));
    }
  });
}

void TRegIniFile::SetRootKey(uint32_t hive) {
  rootKey_ = hive;
  // The old id belongs to a key of the previous hive.
  currentKey_ = kHiveRoot;
}

std::optional<int64_t> TRegIniFile::FindRoot() const {
  SqliteStatement query = db_->Prepare("SELECT id FROM keys WHERE hive = ?1 AND parent IS NULL");
  // Hive numbers have the top bit set; widening from unsigned keeps them positive, so 0x80000001
  // is stored as 2147483649.
  query.Bind(1, static_cast<int64_t>(rootKey_));
  if (!query.Step()) return std::nullopt;
  return query.ColumnInteger(0);
}

int64_t TRegIniFile::CreateRoot() {
  if (!IsKnownHive(rootKey_)) throw ERegistryException(rtl::Format("no registry hive $%x", rootKey_));
  if (const auto root = FindRoot()) return *root;
  // UNIQUE(parent, name) would not stop a second root, since SQLite treats NULL parents as
  // distinct; the hive_roots index does.
  SqliteStatement insert = db_->Prepare("INSERT INTO keys(hive, parent, name) VALUES(?1, NULL, '')");
  insert.Bind(1, static_cast<int64_t>(rootKey_)).Step();
  return db_->LastInsertId();
}

// The column's NOCASE collation applies to the comparison, so "software" finds "Software", and the
// unique constraint allows one such row at most.
std::optional<int64_t> TRegIniFile::FindChild(int64_t parent, const std::string& name) const {
  SqliteStatement query = db_->Prepare("SELECT id FROM keys WHERE parent = ?1 AND name = ?2");
  query.Bind(1, parent).Bind(2, name);
  if (!query.Step()) return std::nullopt;
  return query.ColumnInteger(0);
}

// Without names the result is the starting key itself. The walk ends at the first name that is
// missing.
std::optional<int64_t> TRegIniFile::FindKey(const KeyPath& path) const {
  if (!IsKnownHive(rootKey_)) return std::nullopt;
  std::optional<int64_t> key = (path.fromRoot || currentKey_ == kHiveRoot) ? FindRoot() : currentKey_;
  for (const std::string& name : path.names) {
    if (!key) break;
    key = FindChild(*key, name);
  }
  return key;
}

// Callers run this inside InWriteTransaction, so no other connection can add a child between
// FindChild and the insert. Each new id becomes the parent of the next name.
int64_t TRegIniFile::CreateKey(const KeyPath& path) {
  int64_t key = (path.fromRoot || currentKey_ == kHiveRoot) ? CreateRoot() : currentKey_;
  for (const std::string& name : path.names) {
    if (const auto child = FindChild(key, name)) {
      key = *child;
      continue;
    }
    SqliteStatement insert = db_->Prepare("INSERT INTO keys(hive, parent, name) VALUES(?1, ?2, ?3)");
    insert.Bind(1, static_cast<int64_t>(rootKey_)).Bind(2, key).Bind(3, name).Step();
    key = db_->LastInsertId();
  }
  return key;
}

bool TRegIniFile::OpenKey(const std::string& key, bool canCreate) {
  if (!IsKnownHive(rootKey_)) return false;
  const KeyPath path = ParseKeyPath(key);
  // A lone separator goes back to the hive's root and an empty string keeps the current key.
  // Neither looks in the database, so a hive with no rows yet opens too.
  if (path.names.empty()) {
    if (path.fromRoot) currentKey_ = kHiveRoot;
    return true;
  }
  if (const auto found = FindKey(path)) {
    currentKey_ = *found;
    return true;
  }
  if (!canCreate) return false;
  try {
    int64_t created = kHiveRoot;
    InWriteTransaction([&] { created = CreateKey(path); });
    // Set after the transaction has succeeded, so a failed creation leaves the earlier key open.
    currentKey_ = created;
    return true;
  } catch (const ERegistryException&) {
    // As on the original platform, a key that cannot be created is a failed open, not an error.
    return false;
  }
}

bool TRegIniFile::KeyExists(const std::string& key) const {
  if (!IsKnownHive(rootKey_)) return false;
  const KeyPath path = ParseKeyPath(key);
  // A path without names counts as existing without a lookup, in line with OpenKey.
  return path.names.empty() || FindKey(path).has_value();
}

void TRegIniFile::CloseKey() { currentKey_ = kHiveRoot; }

bool TRegIniFile::DeleteKey(const std::string& key) {
  const KeyPath path = ParseKeyPath(key);
  // An empty path is refused, so neither the open key nor a hive's root can be deleted this way.
  if (path.names.empty()) return false;
  const auto found = FindKey(path);
  if (!found) return false;
  InWriteTransaction([&] {
    SqliteStatement remove = db_->Prepare("DELETE FROM keys WHERE id = ?1");
    remove.Bind(1, *found).Step();
  });
  return true;
}

// Section is relative to the open key, and an empty one means that key itself. A missing key and a
// missing value look the same to the caller, and reading creates nothing.
std::optional<TRegIniFile::StoredValue> TRegIniFile::Lookup(const std::string& section,
                                                            const std::string& name) const {
  const auto key = FindKey(ParseKeyPath(section));
  if (!key) return std::nullopt;
  SqliteStatement query =
      db_->Prepare("SELECT kind, integer, text FROM entries WHERE key = ?1 AND name = ?2");
  query.Bind(1, *key).Bind(2, name);
  if (!query.Step()) return std::nullopt;
  return StoredValue{static_cast<ValueKind>(query.ColumnInteger(0)), query.ColumnInteger(1),
                     query.ColumnText(2)};
}

// Values are not converted: the string "5" read as an integer raises an error, while a missing
// value gives the default.
void TRegIniFile::CheckKind(const StoredValue& value, ValueKind kind, const std::string& name) {
  if (value.kind != kind) throw ERegistryException(rtl::Format("Invalid data type for '%s'", name));
}

int32_t TRegIniFile::ReadInteger(const std::string& section, const std::string& name, int32_t def) const {
  const auto value = Lookup(section, name);
  if (!value) return def;
  CheckKind(*value, ValueKind::Integer, name);
  // Nothing is lost in the cast for values from WriteInteger, which takes 32 bits.
  return static_cast<int32_t>(value->integer);
}

bool TRegIniFile::ReadBool(const std::string& section, const std::string& name, bool def) const {
  const auto value = Lookup(section, name);
  if (!value) return def;
  CheckKind(*value, ValueKind::Boolean, name);
  return value->integer != 0;
}

std::string TRegIniFile::ReadString(const std::string& section, const std::string& name,
                                    const std::string& def) const {
  const auto value = Lookup(section, name);
  if (!value) return def;
  CheckKind(*value, ValueKind::String, name);
  return value->text;
}

// Missing keys of the section are created in the same transaction as the value. The catch lies
// outside InWriteTransaction, so a transaction of its own is already rolled back when the error
// gets its prefix.
void TRegIniFile::WriteValue(const std::string& section, const std::string& name, ValueKind kind,
                             int64_t integer, std::string_view text) {
  try {
    InWriteTransaction([&] {
      const int64_t key = CreateKey(ParseKeyPath(section));
      // The upsert keeps the row, and so the spelling of the name, of the first writer.
      SqliteStatement upsert = db_->Prepare(
          "INSERT INTO entries(key, name, kind, integer, text) VALUES(?1, ?2, ?3, ?4, ?5) "
          "ON CONFLICT(key, name) DO UPDATE SET kind = excluded.kind, integer = excluded.integer, "
          "text = excluded.text");
      upsert.Bind(1, key).Bind(2, name).Bind(3, static_cast<int64_t>(kind));
      // The column that the kind does not use is set to NULL, so a value that changes kind leaves
      // nothing of the old one behind.
      if (kind == ValueKind::String) {
        upsert.BindNull(4).Bind(5, text);
      } else {
        upsert.Bind(4, integer).BindNull(5);
      }
      upsert.Step();
    });
  } catch (const ERegistryException& e) {
    throw ERegistryException(rtl::Format("Failed to set data for '%s': %s", name, e.Message()));
  }
}

void TRegIniFile::WriteInteger(const std::string& section, const std::string& name, int32_t value) {
  WriteValue(section, name, ValueKind::Integer, value, {});
}

void TRegIniFile::WriteBool(const std::string& section, const std::string& name, bool value) {
  WriteValue(section, name, ValueKind::Boolean, value ? 1 : 0, {});
}

void TRegIniFile::WriteString(const std::string& section, const std::string& name, const std::string& value) {
  WriteValue(section, name, ValueKind::String, 0, value);
}

bool TRegIniFile::ValueExists(const std::string& section, const std::string& name) const {
  return Lookup(section, name).has_value();
}

// In order of first writing: an overwrite updates the row in place and does not move the name.
std::vector<std::string> TRegIniFile::ValueNames() const {
  std::vector<std::string> names;
  // An empty KeyPath leads to the open key, or to the hive's root when none is open.
  const auto key = FindKey(KeyPath{});
  if (!key) return names;
  SqliteStatement query = db_->Prepare("SELECT name FROM entries WHERE key = ?1 ORDER BY rowid");
  query.Bind(1, *key);
  while (query.Step()) names.push_back(query.ColumnText(0));
  return names;
}

// Direct subkeys of the open key, not the whole tree below it.
std::vector<std::string> TRegIniFile::KeyNames() const {
  std::vector<std::string> names;
  const auto key = FindKey(KeyPath{});
  if (!key) return names;
  SqliteStatement query = db_->Prepare("SELECT name FROM keys WHERE parent = ?1 ORDER BY id");
  query.Bind(1, *key);
  while (query.Step()) names.push_back(query.ColumnText(0));
  return names;
}

// The write lock is held from here until EndUpdate or CancelUpdate, so writers on other
// connections have to wait.
void TRegIniFile::BeginUpdate() {
  if (updating_) throw ERegistryException("An update of the registry is already under way");
  try {
    db_->Execute("BEGIN IMMEDIATE");
  } catch (const ERegistryException& e) {
    throw ERegistryException(rtl::Format("Cannot begin an update of the registry: %s", e.Message()));
  }
  // Set after BEGIN has succeeded; otherwise later writes would join a transaction that does not
  // exist.
  updating_ = true;
}

void TRegIniFile::EndUpdate() {
  if (!updating_) throw ERegistryException("No update of the registry is under way");
  try {
    db_->Execute("COMMIT");
    // Cleared after COMMIT, because the CancelUpdate in the handler does nothing once the flag is
    // false, and SQLite can leave the transaction open when a commit fails.
    updating_ = false;
  } catch (const ERegistryException& e) {
    CancelUpdate();
    throw ERegistryException(rtl::Format("Cannot save the update of the registry: %s", e.Message()));
  }
}

// Does nothing without an update, so the destructor can call it unconditionally. The flag is
// cleared first, so the object leaves update mode even if ROLLBACK fails.
void TRegIniFile::CancelUpdate() noexcept {
  if (!updating_) return;
  updating_ = false;
  try {
    db_->Execute("ROLLBACK");
  } catch (const ERegistryException&) {
    // Nothing is left to undo when SQLite has ended the transaction itself.
  }
}

}  // namespace registry
