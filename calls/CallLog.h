#pragma once
// The call log: every call the answering machine sees and the block and allow lists, in one SQLite
// database (by default $VELMORA_CALLLOG, else $XDG_DATA_HOME/velmora/calls.db), in WAL mode. Values
// reach SQL only as bound parameters. The schema's version is PRAGMA user_version; a file of an
// earlier version is brought forward when it is opened (version 0: the calls table without id-based
// columns, class, action and line, and no lists).
//
// A database that another process holds locked is waited for, up to kLockWaitMs, with one warning
// through the warning handler once the wait passes a few seconds.
//
// Failures raise registry::ERegistryException with SQLite's (and the system's) text.
//
// Threads: one TCallLog per thread; several may open the same file (each line of the service, the
// web page, vmodem's list commands).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calls/Screening.h"

namespace registry {
class SqliteDatabase;
}

namespace calls {

struct TCallRecord {
  int64_t Id = 0;       // given by the log
  std::string Started;  // "2026-12-17 14:05:00", local time of the first ring
  std::string Number;   // as the caller ID gave it, or "private" / "out of area"; empty: none
  std::string Name;
  int32_t Rings = 0;
  bool Answered = false;
  std::string Digits;       // DTMF digits the caller pressed
  std::string MessageFile;  // absolute; empty: no message
  int32_t MessageMs = 0;
  int32_t DurationMs = 0;  // from the first ring to the hang-up
  TCallClass Class = TCallClass::Unknown;
  std::string Matched;  // the list entry's pattern that decided the class; empty: none
  TCallAction Action = TCallAction::Voicemail;
  std::string Line;      // the line's name (the service's [line NAME]); empty: vmodem's one line
  bool Complete = true;  // false while the call is under way, or when it never ended (a crash)
};

// A page of the calls, newest first, for a list that pages through them.
struct TCallQuery {
  std::string Search;    // part of the number or the name (any case); empty: every call
  int64_t BeforeId = 0;  // only calls with a smaller id (the last one of the page before); 0: none
  int32_t Limit = 50;    // at most this many (1 to 1000)
};

inline constexpr int kLockWaitMs = 3 * 60 * 1000;

class TCallLog {
 public:
  using TWarning = std::function<void(const std::string& Text)>;

  // Opens (creating the file, its folders with mode 0700 and its tables when missing) and brings the
  // schema up to date. A database of a later version than this program knows is refused.
  explicit TCallLog(const std::string& Path, TWarning Warning = {});
  ~TCallLog();
  TCallLog(const TCallLog&) = delete;
  TCallLog& operator=(const TCallLog&) = delete;

  const std::string& Path() const { return path_; }

  // Adds a finished call; returns its id.
  int64_t Add(const TCallRecord& Call);
  // Adds the row of a call that is under way (marked incomplete); returns its id.
  int64_t Begin(const TCallRecord& Call);
  // Writes the call's values over its row (Call.Id), still incomplete (Update) or complete.
  void Update(const TCallRecord& Call) { Write(Call, false); }
  void Complete(const TCallRecord& Call) { Write(Call, true); }

  // The calls that started at Since or later (empty: all), oldest first.
  std::vector<TCallRecord> Calls(const std::string& Since) const;
  std::vector<TCallRecord> Page(const TCallQuery& Query) const;
  std::optional<TCallRecord> Call(int64_t Id) const;
  // Removes the call and the message file its row names. False when there is no such call; a message
  // file that is gone already is no failure.
  bool DeleteCall(int64_t Id);

  // Adds an entry (or changes the note of the same pattern on the same list); a pattern that stands on
  // the other list moves to this one. Throws ERegistryException for a pattern ValidPattern refuses.
  void AddListEntry(TListKind Kind, const std::string& Pattern, const std::string& Note);
  // Removes the pattern from both lists; false when it stood on neither.
  bool RemoveListEntry(const std::string& Pattern);
  std::vector<TListEntry> ListEntries() const;

  // A number that grows with every change of calls or lists, by any process: a poller compares it
  // with the one it saw last.
  int64_t ChangeCount() const;

 private:
  void Migrate();
  void Write(const TCallRecord& Call, bool Complete);
  void Touch();
  // Runs Write, waiting for a lock another process holds (kLockWaitMs at most).
  void Retrying(const std::function<void()>& Write);

  std::string path_;
  TWarning warning_;
  std::unique_ptr<registry::SqliteDatabase> db_;
};

}  // namespace calls
