#pragma once
// The answering machine's call log: every call it sees, in an SQLite database (by default
// $VELMORA_CALLLOG, else $XDG_DATA_HOME/velmora/calls.db). Values reach SQL only as bound parameters.
//
// Failures raise registry::ERegistryException with SQLite's (and the system's) text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace registry {
class SqliteDatabase;
}

namespace vmodem {

struct TCallRecord {
  std::string Started;  // "2026-12-17 14:05:00", local time of the first ring
  std::string Number;   // as the caller ID gave it, or "private" / "out of area"; empty: none
  std::string Name;
  int32_t Rings = 0;
  bool Answered = false;
  std::string Digits;       // DTMF digits the caller pressed
  std::string MessageFile;  // empty: no message
  int32_t MessageMs = 0;
  int32_t DurationMs = 0;  // from the first ring to the hang-up
};

class TCallLog {
 public:
  // Opens (creating the file, its folders with mode 0700 and its table when missing).
  explicit TCallLog(const std::string& Path);
  ~TCallLog();
  TCallLog(const TCallLog&) = delete;
  TCallLog& operator=(const TCallLog&) = delete;

  void Add(const TCallRecord& Call);
  // The calls that started at Since or later (empty: all), oldest first.
  std::vector<TCallRecord> Calls(const std::string& Since) const;

 private:
  std::unique_ptr<registry::SqliteDatabase> db_;
};

}  // namespace vmodem
