#pragma once
// Failed logins slowed down: after each failure from an address, that address waits before its next
// try, twice as long each time (from FirstDelay up to a minute). Thread-safe.
#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace web {

class TLoginThrottle {
 public:
  using Clock = std::chrono::steady_clock;

  explicit TLoginThrottle(std::chrono::milliseconds FirstDelay = std::chrono::seconds(1));

  // Whole seconds (rounded up) the address must still wait; 0: it may try now.
  int SecondsToWait(const std::string& Address);
  void Failed(const std::string& Address);
  void Succeeded(const std::string& Address);

 private:
  struct TFailures {
    int Count = 0;
    Clock::time_point Until;
  };

  const std::chrono::milliseconds firstDelay_;
  std::mutex mutex_;
  std::map<std::string, TFailures> failures_;
};

}  // namespace web
