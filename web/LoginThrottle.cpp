/*
 * Keeps a failure count and the end of the wait for each address in one map under mutex_. Nothing
 * here sleeps: the caller asks SecondsToWait before it checks a password, then reports the outcome
 * through Failed or Succeeded.
 */
#include "web/LoginThrottle.h"

#include <algorithm>

namespace web {
namespace {

constexpr auto kLongestDelay = std::chrono::milliseconds(60'000);
// Addresses that stopped failing long ago are forgotten once this many are kept.
constexpr size_t kMaxAddresses = 1024;
constexpr auto kForgetAfter = std::chrono::hours(1);

}  // namespace

TLoginThrottle::TLoginThrottle(std::chrono::milliseconds FirstDelay) : firstDelay_(FirstDelay) {}

int TLoginThrottle::SecondsToWait(const std::string& Address) {
  const std::lock_guard lock(mutex_);
  const auto found = failures_.find(Address);
  if (found == failures_.end()) return 0;
  const auto left = found->second.Until - Clock::now();
  if (left <= Clock::duration::zero()) return 0;
  // Rounding down would turn the last 200 ms into 0, which means "try now".
  return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(left).count());
}

void TLoginThrottle::Failed(const std::string& Address) {
  const auto now = Clock::now();
  const std::lock_guard lock(mutex_);
  if (failures_.size() >= kMaxAddresses)
    std::erase_if(failures_, [&](const auto& Entry) { return now - Entry.second.Until > kForgetAfter; });
  TFailures& failures = failures_[Address];
  // The count before this failure is the exponent: from 1 s the waits run 1, 2, 4, 8, 16, 32, then
  // 60. The limit of 16 keeps the shift within an int.
  const int doublings = std::min(failures.Count, 16);
  failures.Count++;
  failures.Until = now + std::min<std::chrono::milliseconds>(firstDelay_ * (1 << doublings), kLongestDelay);
}

void TLoginThrottle::Succeeded(const std::string& Address) {
  const std::lock_guard lock(mutex_);
  failures_.erase(Address);
}

}  // namespace web
