// How vmodem fails: a command the modem rejects, a device that is not there, in use or not the user's,
// a line that goes away while recording, a stdout that cannot be written. It stops at the first
// failure, says why in one line and keeps what was recorded.
#include <grp.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/vmodem/VmodemFixture.h"

namespace vmodem_test {
namespace {

struct TRejected {
  std::vector<std::string> Commands;
  std::string Said;  // in the one line on stderr
};

TEST_P(TDialectTest, ACommandTheModemRejectsStopsTheRun) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect);
  std::vector<TRejected> cases = {
      {{"command", "AT+BOGUS"}, "command failed: Modem returned ERROR"},
      // An answer the command does not expect is named.
      {{"command", "ATI0", "NEVER"}, "command failed: Invalid modem answer; the modem's last answer was "},
      // Tones are voice commands: out of voice mode the modem answers ERROR.
      {{"voice-off", "beep", "933", "100"}, "beep failed: Modem returned ERROR"},
      // The file's error is the line, not a second one after it.
      {{"voice-on", "play", "/nonexistent/greeting.wav"}, "play failed: /nonexistent/greeting.wav: "},
      {{"voice-on", "wait-answer", "VCON", "300"}, "wait-answer failed: stopped by the event time limit"},
  };
  if (dialect.Initialises) {
    cases.push_back({{"voice-on", "compression", "99", "8000", "8"},
                     "compression failed: illegal voice compression method"});
  } else {
    cases.push_back({{"init"}, "init failed: the driver does not implement the operation"});
  }
  for (const TRejected& rejected : cases) {
    SCOPED_TRACE(::testing::PrintToString(rejected.Commands));
    const TRun run =
        Vmodem(dialect, Joined(rejected.Commands, {"command", "ATS7=45"}), {"--trace", Path("trace.log")});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err.rfind("vmodem: ", 0), 0u) << run.Err;
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
    EXPECT_TRUE(Holds(run.Err, rejected.Said)) << run.Err;
    // Nothing after the failure ran.
    EXPECT_FALSE(Holds(FileText(Path("trace.log")), "ATS7=45"));
  }
}

TEST_F(TVmodemTest, ADeviceThatIsNotThereIsNamed) {
  const TRun run = Vmodem({"--driver", "IS-101", "--device", "/nonexistent/ttyS9", "voice-on"});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(run.Err,
            "vmodem: voice-on failed: Could not open the modem port: /nonexistent/ttyS9: No such file or "
            "directory\n");
}

TEST_F(TVmodemTest, ADeviceTheUserMayNotOpenNamesTheGroupThatMay) {
  // A device of root's and the group dialout, opened by a user outside it.
  const ::group* dialout = ::getgrnam("dialout");
  if (::geteuid() != 0 || dialout == nullptr || ::access("/usr/bin/setpriv", X_OK) != 0)
    GTEST_SKIP() << "needs root, the group dialout and setpriv to open a device as another user";
  std::filesystem::permissions(Path(""),
                               std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
  WriteFile("ttyS9", "");
  ASSERT_EQ(::chown(Path("ttyS9").c_str(), 0, dialout->gr_gid), 0);
  std::filesystem::permissions(Path("ttyS9"),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_read | std::filesystem::perms::group_write);
  TChildProcess run("/usr/bin/setpriv",
                    {"--reuid=nobody", "--regid=nogroup", "--clear-groups", VMODEM_PATH, "--driver", "IS-101",
                     "--device", Path("ttyS9"), "voice-on"},
                    Path(""), "nobody");
  EXPECT_EQ(run.AwaitExit(kGenerous), 1);
  EXPECT_EQ(run.Err(), "vmodem: voice-on failed: Could not open the modem port: " + Path("ttyS9") +
                           ": Permission denied (the device is for the members of the group dialout: sudo "
                           "adduser $USER dialout, then log in again)\n");
}

TEST_F(TVmodemTest, AStandardOutputThatCannotBeWrittenFailsTheRun) {
  for (const char* command : {"drivers", "profile", "--version", "--help"}) {
    SCOPED_TRACE(command);
    TChildProcess run("/bin/sh", {"-c", std::string("exec \"$0\" ") + command + " >/dev/full", VMODEM_PATH},
                      Path(""), std::string("full") + command);
    EXPECT_EQ(run.AwaitExit(kGenerous), 1);
    EXPECT_EQ(run.Err(), "vmodem: cannot write to standard output: No space left on device\n");
  }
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
  EXPECT_EQ(second.Err.rfind("vmodem: voice-on failed: Could not open the modem port: ", 0), 0u)
      << second.Err;
  EXPECT_TRUE(Holds(second.Err, " is locked by process ")) << second.Err;

  // Ctrl-C ends the first one's wait in order, and says so once.
  first->Signal(SIGINT);
  EXPECT_EQ(first->AwaitExit(kGenerous), 130);
  EXPECT_EQ(first->Out(), "");
  const std::string said = first->Err();
  EXPECT_TRUE(Holds(said, "\nvmodem: wait failed: interrupted\n")) << said;
  EXPECT_EQ(said.find("vmodem: "), said.rfind("vmodem: ")) << said;
}

TEST_P(TDialectTest, ALineThatGoesAwayDuringARecordingKeepsTheData) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect, std::string("expect ") + dialect.VoiceModeOn + "\nexpect VRX\nwait 500\nhangup\n");
  const TRun run =
      Vmodem(dialect, {"voice-on", "record", Path("message.raw"), "hangup"}, {"--set", "PortTimeOut=1"});
  EXPECT_EQ(run.Exit, 1);
  // The failed read and the port's error event both report the line's end; which of them is the last
  // report depends on which thread sees the hang-up first.
  EXPECT_TRUE(
      Holds(run.Err, "vmodem: record failed: Could not read buffer from modem; the modem's line hung up\n") ||
      Holds(run.Err, "vmodem: record failed: Port error detected (5); the modem's line hung up\n"))
      << run.Err;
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
