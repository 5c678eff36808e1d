// How vmodem fails: a command the modem rejects, a device that is not there or is in use, a line that
// goes away while recording. It stops at the first failure, says why and keeps what was recorded.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/vmodem/VmodemFixture.h"

namespace vmodem_test {
namespace {

struct TRejected {
  std::vector<std::string> Commands;
  std::string Said;  // on stderr
};

TEST_P(TDialectTest, ACommandTheModemRejectsStopsTheRun) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect);
  std::vector<TRejected> cases = {
      {{"command", "AT+BOGUS"}, "command failed: result $4000 (no expected answer)"},
      // Tones are voice commands: out of voice mode the modem answers ERROR.
      {{"voice-off", "beep", "933", "100"}, "beep failed: result -1"},
      {{"voice-on", "wait-answer", "VCON", "300"}, "wait-answer failed: result $4D00 (stopped)"},
  };
  if (dialect.Initialises) {
    cases.push_back(
        {{"voice-on", "compression", "99", "8000", "8"}, "LastError 18 (illegal voice compression"});
  } else {
    cases.push_back({{"init"}, "init failed: result -1, LastError 1 (the driver does not implement"});
  }
  for (const TRejected& rejected : cases) {
    SCOPED_TRACE(::testing::PrintToString(rejected.Commands));
    const TRun run = Vmodem(dialect, Joined(rejected.Commands, {"hangup"}), {"--trace", Path("trace.log")});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_TRUE(Holds(run.Err, rejected.Said)) << run.Err;
    // Nothing after the failure ran.
    EXPECT_FALSE(Holds(FileText(Path("trace.log")), "ATH0"));
  }
}

TEST_F(TVmodemTest, ADeviceThatIsNotThereIsNamed) {
  const TRun run = Vmodem({"--driver", "IS-101", "--device", "/nonexistent/ttyS9", "voice-on"});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(Holds(run.Err, "/nonexistent/ttyS9")) << run.Err;
  EXPECT_TRUE(Holds(run.Err, "voice-on failed: the modem port could not be opened")) << run.Err;
}

TEST_P(TDialectTest, ADeviceInUseByAnotherVmodemIsRefused) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect);
  const auto first = StartVmodem(Joined(ModemOptions(dialect), {"-vv", "voice-on", "wait", "0"}), "first");
  // Its voice-on is done once the answer to its one command is read; then it waits.
  ASSERT_TRUE(first->AwaitErr(dialect.VoiceModeOn, kGenerous)) << first->Err();
  const auto answered = [&] {
    const std::string err = first->Err();
    return err.find("Read: OK", err.find(dialect.VoiceModeOn)) != std::string::npos;
  };
  for (const auto start = std::chrono::steady_clock::now();
       !answered() && std::chrono::steady_clock::now() - start < kGenerous;)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(answered()) << first->Err();

  const TRun second = Vmodem(dialect, {"voice-on"});
  EXPECT_EQ(second.Exit, 1);
  EXPECT_TRUE(Holds(second.Err, "locked")) << second.Err;
  EXPECT_TRUE(Holds(second.Err, "voice-on failed: the modem port could not be opened")) << second.Err;

  // Ctrl-C ends the first one's wait in order.
  first->Signal(SIGINT);
  EXPECT_EQ(first->AwaitExit(kGenerous), 130);
  EXPECT_TRUE(Holds(first->Out(), "event: stop request\n")) << first->Out();
  EXPECT_TRUE(Holds(first->Err(), "wait failed: interrupted")) << first->Err();
}

TEST_P(TDialectTest, ALineThatGoesAwayDuringARecordingKeepsTheData) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect, std::string("expect ") + dialect.VoiceModeOn + "\nexpect VRX\nwait 500\nhangup\n");
  const TRun run =
      Vmodem(dialect, {"voice-on", "record", Path("message.raw"), "hangup"}, {"--set", "PortTimeOut=1"});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(Holds(run.Err, "record failed: result -1")) << run.Err;
  EXPECT_TRUE(Holds(run.Err, "the modem's line hung up")) << run.Err;
  EXPECT_TRUE(Holds(run.Out, "event: port error\n")) << run.Out;
  const std::string kept = FileText(Path("message.raw"));
  EXPECT_FALSE(kept.empty());
  EXPECT_TRUE(
      Holds(run.Out, "recorded " + Path("message.raw") + ": " + std::to_string(kept.size()) + " bytes"))
      << run.Out;
}

TEST_P(TDialectTest, ACallerWhoHangsUpEndsTheRecording) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect, std::string("expect ") + dialect.VoiceModeOn + "\nexpect VRX\nwait 300\nbusy\n");
  const TRun run = Vmodem(dialect, {"voice-on", "record", Path("message.raw"), "hangup"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  EXPECT_TRUE(Holds(run.Out, "event: busy\nrecorded ")) << run.Out;
  EXPECT_FALSE(FileText(Path("message.raw")).empty());
}

}  // namespace
}  // namespace vmodem_test
