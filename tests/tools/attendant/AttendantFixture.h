#pragma once
// The fixture of the attendant tests: a temporary folder with greetings, a configuration and the call
// log, simulators on links in that folder (so a simulator can be ended and started again under the
// same device name), and the built velmora-attendant started as a user starts it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calls/CallLog.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LockFolder.h"
#include "tests/support/TempDir.h"
#include "tests/tools/vmodem/VmodemFixture.h"

namespace attendant_test {

using testsupport::TChildProcess;
using vmodem_test::kGenerous;
using vmodem_test::TDialect;

struct TLineSpec {
  std::string Name;
  TDialect Dialect;
};

class TAttendantTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // A failed test shows what the attendant logged.
  void TearDown() override;

  std::string Path(const std::string& Name) const { return dir_.PathOf(Name); }
  // The device of the line (a link the simulator makes).
  std::string Device(const std::string& Line) const { return Path("modem-" + Line); }

  // A configuration with these lines (fast profile settings, short rings and screening times), then
  // More (extra sections or keys).
  std::string Config(const std::vector<TLineSpec>& Lines, const std::string& Screening = "",
                     const std::string& More = "") const;
  void WriteConfig(const std::string& Text) const;

  // Starts modemsim for Line with Script on the line's link; Tag tells two runs of one line apart.
  TChildProcess& StartSimulator(const std::string& Line, const TDialect& Dialect, const std::string& Script,
                                const std::string& Tag = "");
  TChildProcess& Simulator(const std::string& Line) { return *simulators_.at(Line); }
  std::string SimulatorLog(const std::string& Line, const std::string& Tag = "") const;
  void EndSimulator(const std::string& Line) { simulators_.erase(Line); }

  // velmora-attendant --config, with the test's call log; waits until it says it is ready.
  TChildProcess& StartAttendant();
  TChildProcess& Attendant() { return *attendant_; }
  // vmodem on the test's call log (the list commands).
  int Vmodem(const std::vector<std::string>& Args);

  // The rows of the call log, oldest first.
  std::vector<calls::TCallRecord> CallLog() const;
  // Waits until the call log holds Count complete rows.
  bool AwaitCalls(size_t Count) const;

  // Script pieces for a call of the dialect. Each begins with the rings and ends once the attendant
  // has brought voice mode back.
  static std::string Ring(const std::string& Number);
  static std::string VoicemailCall(const TDialect& Dialect, const std::string& Number);
  static std::string HangUpCall(const TDialect& Dialect, const std::string& Number);
  static std::string RingCall(const std::string& Number);
  static std::string ScreenCall(const TDialect& Dialect, const std::string& Number, bool PressesDigit);
  static std::string GreetingCall(const TDialect& Dialect, const std::string& Number);

  const testsupport::TTempDir dir_{"attendant-test"};
  // The lock files of the attendant, vmodem and the simulators.
  const std::shared_ptr<const testsupport::TLockFolder> lockFolder_ = testsupport::TLockFolder::Shared();
  std::map<std::string, std::unique_ptr<TChildProcess>> simulators_;
  std::unique_ptr<TChildProcess> attendant_;
  int runs_ = 0;
};

// The gap after which an unanswered caller counts as gone, as the test configuration sets it.
inline constexpr int kRingGapMs = 1000;

}  // namespace attendant_test
