#pragma once
// TRegIniFile: the registry handle of the platform, INI style. A handle works on one hive (the root
// key) and has one open key; a section names a subkey of the open key, "" the open key itself.
//
//   TRegIniFile reg;                       // the database at DefaultRegistryPath()
//   reg.SetRootKey(HKEY_CURRENT_USER);
//   if (reg.OpenKey("Software\\Velmora\\Modem", true)) {
//     TRegistryTransaction update(reg);    // the writes below land together or not at all
//     reg.WriteInteger("", "PortBaudRate", 38400);
//     update.Commit();
//   }
//
// Key paths use '\' as separator; a leading '\' starts at the hive's root, anything else at the open
// key. Key and value names compare without regard to ASCII case and keep the spelling of whoever
// created them. Values are typed (integer, Boolean, string); reading a value as another kind raises
// ERegistryException("Invalid data type for 'Name'"), a missing value gives the default.
//
// Each write outside an update is a transaction of its own. Between BeginUpdate and EndUpdate the
// writes are one transaction that holds the database's write lock: another writer waits for it (up
// to a few seconds), readers keep seeing the previous values, and a process that dies before
// EndUpdate leaves the previous values. An update still open when the handle is destroyed is rolled
// back.
//
// Threads: a handle is used by one thread at a time. Separate handles, in this process or others,
// may work on the same database at the same time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/Hives.h"
#include "platform/registry/KeyPath.h"
#include "platform/registry/RegistryException.h"

namespace registry {

class SqliteDatabase;

class TRegIniFile {
 public:
  // Opens the database, creating the file and its folder when missing; raises ERegistryException
  // with the system's or SQLite's text when that fails. The root key starts as HKEY_CURRENT_USER
  // with its root open.
  TRegIniFile();
  explicit TRegIniFile(const std::string& dbPath);
  ~TRegIniFile();
  TRegIniFile(const TRegIniFile&) = delete;
  TRegIniFile& operator=(const TRegIniFile&) = delete;

  const std::string& FileName() const { return fileName_; }

  uint32_t RootKey() const { return rootKey_; }
  // Selects the hive and opens its root. An identifier that names no hive makes every OpenKey and
  // KeyExists fail and every write raise.
  void SetRootKey(uint32_t hive);

  // Opens key, creating the missing part of its path when canCreate is true. Without canCreate
  // nothing is ever created. Returns false, with the open key unchanged, when the key does not exist
  // (and may not be created) or the database refuses to create it.
  bool OpenKey(const std::string& key, bool canCreate);
  bool KeyExists(const std::string& key) const;
  // Returns to the hive's root.
  void CloseKey();
  // Deletes key with its subkeys and values; false when it does not exist. "" and "\" name no key.
  bool DeleteKey(const std::string& key);

  int32_t ReadInteger(const std::string& section, const std::string& name, int32_t def) const;
  bool ReadBool(const std::string& section, const std::string& name, bool def) const;
  std::string ReadString(const std::string& section, const std::string& name, const std::string& def) const;
  // A write replaces the value whatever its kind was. Raises ERegistryException
  // ("Failed to set data for 'Name': ...") when the database refuses it.
  void WriteInteger(const std::string& section, const std::string& name, int32_t value);
  void WriteBool(const std::string& section, const std::string& name, bool value);
  void WriteString(const std::string& section, const std::string& name, const std::string& value);

  bool ValueExists(const std::string& section, const std::string& name) const;
  // The names of the open key's values and subkeys, in the order they were created.
  std::vector<std::string> ValueNames() const;
  std::vector<std::string> KeyNames() const;

  // One update at a time per handle: BeginUpdate during an update, or EndUpdate outside one, raises.
  // EndUpdate commits; when the commit fails it rolls back and raises. CancelUpdate rolls back and
  // does nothing outside an update.
  void BeginUpdate();
  void EndUpdate();
  void CancelUpdate() noexcept;
  bool Updating() const { return updating_; }

 private:
  enum class ValueKind : int64_t { Integer = 1, Boolean = 2, String = 3 };
  struct StoredValue {
    ValueKind kind = ValueKind::Integer;
    int64_t integer = 0;
    std::string text;
  };
  // Stands for the hive's root, whose row may not exist yet.
  static constexpr int64_t kHiveRoot = 0;

  void CreateSchema();
  template <typename Work>
  void InWriteTransaction(Work&& work);

  std::optional<int64_t> FindRoot() const;
  int64_t CreateRoot();
  std::optional<int64_t> FindChild(int64_t parent, const std::string& name) const;
  std::optional<int64_t> FindKey(const KeyPath& path) const;
  int64_t CreateKey(const KeyPath& path);

  std::optional<StoredValue> Lookup(const std::string& section, const std::string& name) const;
  static void CheckKind(const StoredValue& value, ValueKind kind, const std::string& name);
  void WriteValue(const std::string& section, const std::string& name, ValueKind kind, int64_t integer,
                  std::string_view text);

  std::string fileName_;
  std::unique_ptr<SqliteDatabase> db_;
  uint32_t rootKey_ = HKEY_CURRENT_USER;
  int64_t currentKey_ = kHiveRoot;
  bool updating_ = false;
};

// Scoped update: begins on construction, Commit ends it, and leaving the scope without Commit (an
// exception on the way) rolls every write of the scope back.
class TRegistryTransaction {
 public:
  explicit TRegistryTransaction(TRegIniFile& registry) : registry_(registry) { registry_.BeginUpdate(); }
  ~TRegistryTransaction() {
    if (!committed_) registry_.CancelUpdate();
  }
  TRegistryTransaction(const TRegistryTransaction&) = delete;
  TRegistryTransaction& operator=(const TRegistryTransaction&) = delete;

  void Commit() {
    committed_ = true;
    registry_.EndUpdate();
  }

 private:
  TRegIniFile& registry_;
  bool committed_ = false;
};

}  // namespace registry
