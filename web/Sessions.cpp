/*
 * Holds the sessions in a table under mutex_, with the token and cookie helpers around it. Create
 * makes an id and a CSRF token; the id comes back in a cookie, is picked out by CookieValue and
 * looked up by Find. Expired sessions are dropped when Find meets them or when Create sweeps the
 * table.
 */
#include "web/Sessions.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

namespace web {
namespace {

// A phone stays logged in for a week of use, a month at most.
constexpr auto kIdleLimit = std::chrono::hours(24 * 7);
// Counted from creation, so a session used every day still ends after 30 days.
constexpr auto kAgeLimit = std::chrono::hours(24 * 30);
// Logging in again and again must not grow the table without bound.
constexpr size_t kMaxSessions = 64;
constexpr size_t kTokenBytes = 32;

}  // namespace

std::string RandomToken() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  unsigned char bytes[kTokenBytes];
  randombytes_buf(bytes, sizeof bytes);
  // Two hex digits for each of the 32 bytes and a closing zero: 65 characters.
  char hex[kTokenBytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

bool TokensEqual(std::string_view A, std::string_view B) {
  // sodium_memcmp needs equal lengths and takes the same time wherever the bytes differ. Two empty
  // tokens are unequal, so a missing token matches nothing.
  return A.size() == B.size() && !A.empty() && sodium_memcmp(A.data(), B.data(), A.size()) == 0;
}

std::string CookieValue(std::string_view CookieHeader, std::string_view Name) {
  while (!CookieHeader.empty()) {
    // For "a=1; b=2" the first pass takes "a=1" and leaves " b=2", whose space is dropped in the
    // next. The first pair with the name wins.
    const auto end = CookieHeader.find(';');
    std::string_view pair = CookieHeader.substr(0, end);
    CookieHeader = end == std::string_view::npos ? std::string_view() : CookieHeader.substr(end + 1);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    // Only the first '=' divides the pair, so a value may hold more of them.
    const auto equals = pair.find('=');
    if (equals != std::string_view::npos && pair.substr(0, equals) == Name)
      return std::string(pair.substr(equals + 1));
  }
  return {};
}

bool TSessionTable::Expired(const TEntry& Entry, Clock::time_point Now) const {
  return Now - Entry.LastUsed > kIdleLimit || Now - Entry.Created > kAgeLimit;
}

TSession TSessionTable::Create() {
  const auto now = Clock::now();
  TSession session{RandomToken(), RandomToken()};
  const std::lock_guard lock(mutex_);
  // Expired sessions go first, so a live one is pushed out only when 64 live ones remain.
  std::erase_if(sessions_, [&](const auto& Entry) { return Expired(Entry.second, now); });
  if (sessions_.size() >= kMaxSessions) {
    const auto oldest =
        std::min_element(sessions_.begin(), sessions_.end(),
                         [](const auto& A, const auto& B) { return A.second.LastUsed < B.second.LastUsed; });
    // The session unused for longest makes room, which brings the table back to 64 once the new
    // one is in.
    sessions_.erase(oldest);
  }
  sessions_.emplace(session.Id, TEntry{session, now, now});
  return session;
}

std::optional<TSession> TSessionTable::Find(std::string_view Id) {
  const auto now = Clock::now();
  const std::lock_guard lock(mutex_);
  const auto found = sessions_.find(Id);
  if (found == sessions_.end()) return std::nullopt;
  if (Expired(found->second, now)) {
    sessions_.erase(found);
    return std::nullopt;
  }
  // Renews the idle limit only; Created stays as it was.
  found->second.LastUsed = now;
  return found->second.Session;
}

void TSessionTable::Remove(std::string_view Id) {
  const std::lock_guard lock(mutex_);
  const auto found = sessions_.find(Id);
  if (found != sessions_.end()) sessions_.erase(found);
}

}  // namespace web
