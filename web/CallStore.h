#pragma once
// The web server's way to the call log: one calls::TCallLog shared by the server's threads, one at a
// time. Failures raise registry::ERegistryException, whose text (which may name files) goes to the
// service's log only.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "calls/CallLog.h"

namespace web {

// A page of calls, newest first, and whether older ones follow.
struct TCallPage {
  std::vector<calls::TCallRecord> Calls;
  bool More = false;
};

class TCallStore {
 public:
  // Throws EWebSettings when the log cannot be opened.
  explicit TCallStore(const std::string& Path);

  TCallPage Page(const calls::TCallQuery& Query);
  std::optional<calls::TCallRecord> Call(int64_t Id);
  bool DeleteCall(int64_t Id);
  std::vector<calls::TListEntry> ListEntries();
  void AddListEntry(calls::TListKind Kind, const std::string& Pattern, const std::string& Note);
  bool RemoveListEntry(const std::string& Pattern);
  int64_t ChangeCount();

 private:
  std::mutex mutex_;
  std::unique_ptr<calls::TCallLog> log_;
};

}  // namespace web
