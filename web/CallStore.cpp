/*
 * Lets several server threads use one call log by holding a single mutex for the length of each
 * operation. The constructor opens the log or throws, so the methods can rely on log_ being set.
 * The mutex is not recursive: a method here must not call another public one while it holds the
 * lock.
 */
#include "web/CallStore.h"

#include "web/Password.h"

namespace web {
namespace {

std::unique_ptr<calls::TCallLog> OpenLog(const std::string& Path) {
  try {
    return std::make_unique<calls::TCallLog>(Path);
  } catch (const std::exception& failure) {
    // Gives a failed opening the one exception type that the constructor promises.
    throw EWebSettings("the call log: " + std::string(failure.what()));
  }
}

}  // namespace

TCallStore::TCallStore(const std::string& Path) : log_(OpenLog(Path)) {}

TCallPage TCallStore::Page(const calls::TCallQuery& Query) {
  // Held over both queries, so no other thread can change the log through this store between them.
  const std::lock_guard lock(mutex_);
  TCallPage page;
  // With a limit of 50, a page of 49 calls is the last and needs no second query; a page of 50
  // does.
  page.Calls = log_->Page(Query);
  // A full page: whether one older call follows.
  if (!page.Calls.empty() && page.Calls.size() == static_cast<size_t>(Query.Limit))
    page.More = !log_->Page({Query.Search, page.Calls.back().Id, 1}).empty();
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
