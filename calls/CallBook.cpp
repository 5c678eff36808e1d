/*
 * Steers each call's row to the log or, when that fails, to the journal, and carries the journal's
 * lines over later. The sign of a call's Id holds its state between the methods: 0 has no row yet,
 * above 0 is a row of the log, below 0 is a call that began in the journal. Log() replays the
 * journal whenever it opens the log, so older lines are in before a newer write follows. A write
 * that throws goes through Failed, which drops the log, and then on to Journal.
 */
#include "calls/CallBook.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/UniqueFd.h"

namespace calls {
namespace {

// The closing end mark is counted too; this number, the list in JournalLine and the indexes in
// ReadJournalLine must change together.
constexpr int kFields = 16;

// Leaves no raw tab or line feed in a field, so Split and getline cut only between fields and
// lines. Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
std::string Escaped(const std::string& Text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : Text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

// An unknown escape, or one cut short, makes the whole text invalid instead of being guessed at.
std::optional<std::string> Unescaped(std::string_view Text) {
  std::string out;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] != '\\') {
      out += Text[i];
      continue;
    }
    if (++i >= Text.size()) return std::nullopt;
    switch (Text[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'x': {
        // i stands on the x, so both digits must lie at i + 1 and i + 2: in the four bytes \x1B, i
        // is 1 and the last index is 3.
        if (i + 2 >= Text.size()) return std::nullopt;
        const int value = rtl::StrToIntDef("$" + std::string(Text.substr(i + 1, 2)), -1);
        if (value < 0 || value > 0xFF) return std::nullopt;
        out += static_cast<char>(value);
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return out;
}

// Empty fields are kept: n tabs give n + 1 fields, so a call without a name still has its other
// fields in their places.
std::vector<std::string> Split(const std::string& Line) {
  std::vector<std::string> fields;
  std::string field;
  for (const char c : Line) {
    if (c == '\t') {
      fields.push_back(std::move(field));
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(std::move(field));
  return fields;
}

// Takes digits only, no sign and no blanks. At most 18 digits keep the value below 10^18, which
// int64_t holds, so the multiplication cannot overflow.
std::optional<int64_t> Number(const std::string& Text) {
  if (Text.empty() || Text.size() > 18) return std::nullopt;
  int64_t value = 0;
  for (const char c : Text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string JournalLine(const TCallRecord& Call) {
  const std::string fields[kFields] = {Call.Id < 0 ? "-" + std::to_string(-Call.Id) : std::to_string(Call.Id),
                                       Escaped(Call.Started),
                                       Escaped(Call.Number),
                                       Escaped(Call.Name),
                                       std::to_string(Call.Rings),
                                       Call.Answered ? "1" : "0",
                                       Escaped(Call.Digits),
                                       Escaped(Call.MessageFile),
                                       std::to_string(Call.MessageMs),
                                       std::to_string(Call.DurationMs),
                                       std::string(ClassName(Call.Class)),
                                       Escaped(Call.Matched),
                                       std::string(ActionName(Call.Action)),
                                       Escaped(Call.Line),
                                       Call.Complete ? "1" : "0",
                                       "end"};
  std::string line;
  for (int i = 0; i < kFields; ++i) line += (i == 0 ? "" : "\t") + fields[i];
  return line;
}

std::optional<TCallRecord> ReadJournalLine(const std::string& Line) {
  const std::vector<std::string> f = Split(Line);
  // The end mark shows that the line was written whole; one cut off by a crash or a full disk
  // lacks it and is dropped.
  if (f.size() != kFields || f[15] != "end") return std::nullopt;
  const bool journalId = !f[0].empty() && f[0][0] == '-';
  // Number refuses a sign, so the minus of a journal id is cut off first and put back after: -42
  // is read as 42 and negated.
  std::optional<int64_t> id = Number(journalId ? f[0].substr(1) : f[0]);
  if (id && journalId) id = -*id;
  const std::optional<int64_t> rings = Number(f[4]), messageMs = Number(f[8]), durationMs = Number(f[9]);
  const std::optional<std::string> started = Unescaped(f[1]), number = Unescaped(f[2]),
                                   name = Unescaped(f[3]), digits = Unescaped(f[6]), file = Unescaped(f[7]),
                                   matched = Unescaped(f[11]), line = Unescaped(f[13]);
  const std::optional<TCallClass> cls = ClassFromName(f[10]);
  const std::optional<TCallAction> action = ActionFromName(f[12]);
  // One bad field drops the whole line, so a half-read record cannot replace a good earlier line
  // of the same call in Replay.
  if (!id || !rings || !messageMs || !durationMs || !started || !number || !name || !digits || !file ||
      !matched || !line || !cls || !action || (f[5] != "0" && f[5] != "1") || (f[14] != "0" && f[14] != "1"))
    return std::nullopt;
  TCallRecord call;
  call.Id = *id;
  call.Started = *started;
  call.Number = *number;
  call.Name = *name;
  call.Rings = static_cast<int32_t>(*rings);
  call.Answered = f[5] == "1";
  call.Digits = *digits;
  call.MessageFile = *file;
  call.MessageMs = static_cast<int32_t>(*messageMs);
  call.DurationMs = static_cast<int32_t>(*durationMs);
  call.Class = *cls;
  call.Matched = *matched;
  call.Action = *action;
  call.Line = *line;
  call.Complete = f[14] == "1";
  return call;
}

TCallBook::TCallBook(std::string LogPath, const std::string& JournalFolder, TWarning Warning)
    : logPath_(std::move(LogPath)),
      journalPath_((std::filesystem::path(JournalFolder) / "calls-journal.tsv").string()),
      warning_(std::move(Warning)),
      // Unique across runs that add to the same journal.
      nextJournalId_(std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count()) {
  // Tried at once, so that an unusable log is told before the first call and lines left by an
  // earlier run go in. After a failure the book still works with the journal alone.
  Log();
}

TCallBook::~TCallBook() = default;

// Without log_ the next Log() opens the database anew; warned_ silences further failures until
// that succeeds.
void TCallBook::Failed(const std::string& What, const std::string& Why) {
  log_.reset();
  if (warned_) return;
  warned_ = true;
  warning_("the call log " + logPath_ + ": " + What + ": " + Why + "; calls are kept in " + journalPath_ +
           " until it can be used");
}

TCallLog* TCallBook::Log() {
  if (log_) return log_.get();
  try {
    // log_ must be set before Replay, which writes through it; when Replay throws, Failed takes it
    // away again.
    log_ = std::make_unique<TCallLog>(logPath_, warning_);
    // A database that opens may still refuse to be written (read-only): the first write tells.
    Replay();
  } catch (const rtl::Exception& e) {
    Failed("cannot be used", e.Message());
    return nullptr;
  }
  if (warned_ && log_) warning_("the call log " + logPath_ + " can be used again");
  warned_ = false;
  return log_.get();
}

std::vector<TListEntry> TCallBook::Lists() {
  TCallLog* log = Log();
  if (!log) return {};
  try {
    return log->ListEntries();
  } catch (const rtl::Exception& e) {
    Failed("the lists cannot be read", e.Message());
    return {};
  }
}

void TCallBook::Begin(TCallRecord& Call) {
  Call.Complete = false;
  if (TCallLog* log = Log()) {
    try {
      Call.Id = log->Begin(Call);
      return;
    } catch (const rtl::Exception& e) {
      Failed("the call's row cannot be written", e.Message());
    }
  }
  Journal(Call);
}

// No row of the log bears a negative id, so such a call stays with the journal. Id 0 has no row to
// update and is journalled too.
void TCallBook::Update(TCallRecord& Call) {
  if (Call.Id < 0) return Rejournal(Call);
  if (TCallLog* log = Log(); log && Call.Id > 0) {
    try {
      log->Update(Call);
      return;
    } catch (const rtl::Exception& e) {
      Failed("the call's row cannot be written", e.Message());
    }
  }
  Journal(Call);
}

void TCallBook::Complete(TCallRecord& Call) {
  Call.Complete = true;
  if (Call.Id < 0) return Rejournal(Call);
  if (TCallLog* log = Log()) {
    try {
      // Id 0 is a call that was never begun in the log or the journal: its only row is added here,
      // already complete.
      if (Call.Id > 0)
        log->Complete(Call);
      else
        Call.Id = log->Add(Call);
      return;
    } catch (const rtl::Exception& e) {
      Failed("the call's row cannot be written", e.Message());
    }
  }
  Journal(Call);
}

// The line is journalled before the log is tried, so it does not depend on the log. Log() replays
// only when it opens the database, so a log that was open already needs the Replay here; after a
// fresh opening the journal is gone and Replay returns at once.
void TCallBook::Rejournal(TCallRecord& Call) {
  Journal(Call);
  if (!Log()) return;
  try {
    Replay();
  } catch (const rtl::Exception& e) {
    Failed("the journal's calls cannot be added", e.Message());
  }
}

void TCallBook::Journal(TCallRecord& Call) {
  // Counts away from zero: a start value of 1000 gives -1000, then -1001. A call with a row keeps
  // its positive id, by which Replay finds that row.
  if (Call.Id == 0) Call.Id = -(nextJournalId_++);
  // O_NOFOLLOW refuses a symbolic link in the journal's place, and the fsync below puts the line
  // on disk before the call goes on.
  const rtl::UniqueFd journal(
      ::open(journalPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600));
  const std::string line = JournalLine(Call) + "\n";
  if (!journal.IsOpen() ||
      ::write(journal.Get(), line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
      ::fsync(journal.Get()) != 0)
    warning_("the call journal " + journalPath_ + ": " + std::strerror(errno) + "; the call is lost");
}

void TCallBook::Replay() {
  std::ifstream journal(journalPath_);
  if (!journal) return;
  // Later lines of a call replace its earlier ones; a call without a row yet gets one.
  std::string text;
  std::vector<TCallRecord> calls;
  while (std::getline(journal, text)) {
    const std::optional<TCallRecord> call = ReadJournalLine(text);
    if (!call) continue;
    const auto same =
        std::find_if(calls.begin(), calls.end(), [&](const TCallRecord& C) { return C.Id == call->Id; });
    if (same != calls.end())
      *same = *call;
    else
      calls.push_back(*call);
  }
  for (TCallRecord& call : calls) {
    // The row may have been deleted since the line was written; then, as with a negative id, the
    // call is added and the database gives it a new id.
    if (call.Id > 0 && log_->Call(call.Id))
      call.Complete ? log_->Complete(call) : log_->Update(call);
    else
      log_->Add(call);
  }
  // Reached only when every call went in: a write that throws leaves the journal whole for the
  // next try.
  if (::unlink(journalPath_.c_str()) != 0 && errno != ENOENT)
    throw rtl::Exception(journalPath_ + ": " + std::strerror(errno));
}

}  // namespace calls
