#pragma once
// Sessions of the page: a random id in an HttpOnly, SameSite=Strict cookie, and a token of the session
// that every request which changes something must send back (X-CSRF-Token). Thread-safe.
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace web {

struct TSession {
  std::string Id;
  std::string CsrfToken;
};

class TSessionTable {
 public:
  using Clock = std::chrono::steady_clock;

  TSession Create();
  // The session of that id while it is in use (each find counts as use), else nothing.
  std::optional<TSession> Find(std::string_view Id);
  void Remove(std::string_view Id);

 private:
  struct TEntry {
    TSession Session;
    Clock::time_point Created;
    Clock::time_point LastUsed;
  };
  bool Expired(const TEntry& Entry, Clock::time_point Now) const;

  std::mutex mutex_;
  std::map<std::string, TEntry, std::less<>> sessions_;
};

// A new random token: 32 bytes from the system's generator, as 64 hexadecimal digits.
std::string RandomToken();
// Compares in time that does not depend on where the two differ.
bool TokensEqual(std::string_view A, std::string_view B);

// The value of the cookie Name in a Cookie header, or empty.
std::string CookieValue(std::string_view CookieHeader, std::string_view Name);

}  // namespace web
