#pragma once
// Eventually: waits for something another thread or process brings about, with a deadline. A test
// never waits without one: it reports what did not happen, instead of hanging until ctest's time-out.
//   EXPECT_TRUE(testsupport::Eventually([&] { return log.Lines() >= 2; })) << log.Text();
#include <chrono>
#include <thread>

namespace testsupport {

// Long enough for a loaded machine (sanitizers, tests side by side); a passing test never waits it out.
inline constexpr std::chrono::milliseconds kPatience{10000};

// Asks Condition until it holds or Limit has passed, pausing Poll between asks; whether it held. It is
// asked once more at the deadline, so a slow last step still counts.
template <class TCondition>
bool Eventually(TCondition&& Condition, std::chrono::milliseconds Limit = kPatience,
                std::chrono::milliseconds Poll = std::chrono::milliseconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + Limit;
  while (!Condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return static_cast<bool>(Condition());
    std::this_thread::sleep_for(Poll);
  }
  return true;
}

}  // namespace testsupport
