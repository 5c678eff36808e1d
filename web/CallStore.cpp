#include "web/CallStore.h"

#include "web/Password.h"

namespace web {
namespace {

std::unique_ptr<calls::TCallLog> OpenLog(const std::string& path) {
  try {
    return std::make_unique<calls::TCallLog>(path);
  } catch (const std::exception& failure) {
    throw EWebSettings("the call log: " + std::string(failure.what()));
  }
}

}  // namespace

TCallStore::TCallStore(const std::string& Path) : log_(OpenLog(Path)) {}

TCallPage TCallStore::Page(const calls::TCallQuery& Query) {
  calls::TCallQuery oneMore = Query;
  oneMore.Limit = Query.Limit + 1;
  TCallPage page;
  {
    const std::lock_guard lock(mutex_);
    page.Calls = log_->Page(oneMore);
  }
  page.More = page.Calls.size() > static_cast<size_t>(Query.Limit);
  if (page.More) page.Calls.pop_back();
  return page;
}

std::optional<calls::TCallRecord> TCallStore::Call(int64_t Id) {
  const std::lock_guard lock(mutex_);
  return log_->Call(Id);
}

bool TCallStore::DeleteCall(int64_t Id) {
  const std::lock_guard lock(mutex_);
  return log_->DeleteCall(Id);
}

std::vector<calls::TListEntry> TCallStore::ListEntries() {
  const std::lock_guard lock(mutex_);
  return log_->ListEntries();
}

void TCallStore::AddListEntry(calls::TListKind Kind, const std::string& Pattern, const std::string& Note) {
  const std::lock_guard lock(mutex_);
  log_->AddListEntry(Kind, Pattern, Note);
}

bool TCallStore::RemoveListEntry(const std::string& Pattern) {
  const std::lock_guard lock(mutex_);
  return log_->RemoveListEntry(Pattern);
}

int64_t TCallStore::ChangeCount() {
  const std::lock_guard lock(mutex_);
  return log_->ChangeCount();
}

}  // namespace web
