#pragma once
// The answering machine's way to the call log: the log when it can be used, else a journal in the
// messages folder (calls-journal.tsv, 0600) whose rows go into the log as soon as it works again, so
// a locked, read-only or broken database loses no call. Failures are told through the warning
// handler (once per kind until the log works again), never thrown.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calls/CallLog.h"

namespace calls {

class TCallBook {
 public:
  using TWarning = std::function<void(const std::string& Text)>;

  TCallBook(std::string LogPath, const std::string& JournalFolder, TWarning Warning);
  ~TCallBook();

  // The block and allow lists; none while the log cannot be read.
  std::vector<TListEntry> Lists();
  // The row of a call that is under way (Call.Id set when the log took it).
  void Begin(TCallRecord& Call);
  void Update(TCallRecord& Call);
  // The call's final row, in the log or else in the journal.
  void Complete(TCallRecord& Call);

  const std::string& JournalPath() const { return journalPath_; }

 private:
  // The log, opened again when it failed before, with the journal's rows added; null when unusable.
  TCallLog* Log();
  // A call without a row gets a negative id of the journal's, so its later lines replace it.
  void Journal(TCallRecord& Call);
  void Replay();
  // A call whose earlier lines are in the journal: this one goes there too, and in with them when the
  // log can be used.
  void Rejournal(TCallRecord& Call);
  void Failed(const std::string& What, const std::string& Why);

  const std::string logPath_;
  const std::string journalPath_;
  TWarning warning_;
  std::unique_ptr<TCallLog> log_;
  bool warned_ = false;
  int64_t nextJournalId_;
};

// One call as a journal line (tab-separated, with tab, line feed, backslash and other control bytes
// written as \t, \n, \\ and \xHH), and back; nothing for a line that is not one.
std::string JournalLine(const TCallRecord& Call);
std::optional<TCallRecord> ReadJournalLine(const std::string& Line);

}  // namespace calls
