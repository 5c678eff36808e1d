// velmora-attendant against the simulator, started as a user starts it: every class and action, the
// lists and the configuration changed while it runs, SIGTERM during a call, a device that goes away
// during a message and comes back, two lines at once.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <csignal>
#include <filesystem>

#include "platform/rtl/UniqueFd.h"
#include "tests/support/Eventually.h"
#include "tests/support/Files.h"
#include "tests/tools/attendant/AttendantFixture.h"

// POSIX leaves this declaration to the program. It has to stand outside the namespaces, or it
// would name a different variable.
extern char** environ;

namespace attendant_test {
namespace {

using calls::TCallAction;
using calls::TCallClass;
using calls::TCallRecord;
using vmodem_test::Holds;
using vmodem_test::kIs101;
using vmodem_test::kUsRobotics;
using vmodem_test::kV253;

// The search moves on by one character after each match, so overlapping ones count too: "aa"
// occurs twice in "aaa".
size_t Count(const std::string& Text, const std::string& Part) {
  size_t n = 0;
  for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1)) ++n;
  return n;
}

// A file that is missing or cannot be looked at counts as 0 bytes, so "no message" and "an empty
// message" look the same to the tests.
uintmax_t FileSize(const std::string& Path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(Path, error);
  return error ? 0 : size;
}

class TEveryActionTest : public TAttendantTest, public ::testing::WithParamInterface<TDialect> {};

TEST_P(TEveryActionTest, EachClassOfCallerGetsItsAction) {
  const TDialect& dialect = GetParam();
  // The lists are in place before the attendant starts. The pattern +1900* blocks any number that
  // begins with +1900, and 5550001 is allowed by its full number.
  ASSERT_EQ(Vmodem({"block", "+1900*", "allow", "5550001"}), 0);
  WriteConfig(Config({{"home", dialect}}));
  // One script plays five calls in a row, in the order of the expected table further down. Each
  // piece ends with the line ready again, so the next call can ring.
  StartSimulator("home", dialect,
                 std::string(dialect.MachineReady) + RingCall("5550001") +
                     HangUpCall(dialect, "+19005550000") + VoicemailCall(dialect, "5551234") +
                     ScreenCall(dialect, "P", true) + ScreenCall(dialect, "P", false) + "end\n");
  StartAttendant();
  ASSERT_TRUE(AwaitCalls(5)) << Attendant().Err();
  // An exit status of 0 shows that the simulator got through its script, so each command it
  // expected did come.
  EXPECT_EQ(Simulator("home").AwaitExit(kGenerous), 0) << SimulatorLog("home");
  const std::vector<TCallRecord> calls = CallLog();
  ASSERT_EQ(calls.size(), 5u);
  struct TExpected {
    const char* Number;
    TCallClass Class;
    const char* Matched;
    TCallAction Action;
    bool Answered;
    bool Message;
  };
  // The rows are compared by position. The two callers who send "P" are logged as "private" and
  // differ in one thing: the first presses a digit and leaves a message, the second lets the
  // screening run out.
  const TExpected expected[] = {
      {"5550001", TCallClass::Allowed, "5550001", TCallAction::Ring, false, false},
      {"+19005550000", TCallClass::Blocked, "+1900*", TCallAction::HangUp, true, false},
      {"5551234", TCallClass::Unknown, "", TCallAction::Voicemail, true, true},
      {"private", TCallClass::Private, "", TCallAction::Screen, true, true},
      {"private", TCallClass::Private, "", TCallAction::Screen, true, false},
  };
  for (size_t i = 0; i < calls.size(); ++i) {
    const TCallRecord& call = calls[i];
    EXPECT_EQ(call.Number, expected[i].Number) << i;
    EXPECT_EQ(call.Class, expected[i].Class) << call.Number;
    EXPECT_EQ(call.Matched, expected[i].Matched) << call.Number;
    EXPECT_EQ(call.Action, expected[i].Action) << call.Number;
    EXPECT_EQ(call.Answered, expected[i].Answered) << call.Number;
    EXPECT_EQ(call.Line, "home");
    EXPECT_EQ(FileSize(call.MessageFile) > 0, expected[i].Message) << call.Number << " " << call.MessageFile;
  }
  // The screening digit comes first. More may follow, such as the 5 that ends the message, so the
  // rest is left open.
  EXPECT_EQ(calls[3].Digits.substr(0, 1), "1");
  // The allowed caller's rings were never answered: nothing went off hook before the next call rang.
  const std::string log = SimulatorLog("home");
  const size_t nextCall = log.find(
      "# script line " +
      std::to_string(Count(std::string(dialect.MachineReady) + RingCall("5550001"), "\n") + 1) + ":");
  // Without this, a marker that was not found would make substr take the whole log, where the
  // later calls do answer.
  ASSERT_NE(nextCall, std::string::npos) << log;
  EXPECT_FALSE(Holds(log.substr(0, nextCall), dialect.AnswerCmd)) << log;
}

// The dialect's name becomes part of the test's name, so a failure tells which command set it was.
INSTANTIATE_TEST_SUITE_P(CommandSets, TEveryActionTest, ::testing::Values(kIs101, kUsRobotics, kV253),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TAttendantTest, ListsAndTheConfigurationChangeWhileItRunsAndTheDeviceComesAndGoes) {
  const TDialect& dialect = kV253;
  WriteConfig(Config({{"home", dialect}}));
  // Each simulator takes one call and ends: the line waits for the device and takes the next call on
  // the next simulator.
  const auto call = [&](const std::string& Script, const std::string& Tag, size_t Calls) {
    // Each run replaces the simulator of the line but makes its device under the same path. Calls
    // is the total in the log so far, not the number in this run.
    StartSimulator("home", dialect, std::string(dialect.MachineReady) + Script + "end\n", Tag);
    ASSERT_TRUE(AwaitCalls(Calls)) << Attendant().Err() << SimulatorLog("home", Tag);
    EXPECT_EQ(Simulator("home").AwaitExit(kGenerous), 0) << SimulatorLog("home", Tag);
  };
  // The first call cannot go through the helper, which waits for a row of the log while no
  // attendant is running yet.
  StartSimulator("home", dialect,
                 std::string(dialect.MachineReady) + VoicemailCall(dialect, "5557777") + "end\n", "1");
  StartAttendant();
  ASSERT_TRUE(AwaitCalls(1)) << Attendant().Err();
  ASSERT_EQ(Simulator("home").AwaitExit(kGenerous), 0) << SimulatorLog("home", "1");
  // Waiting for this message makes sure the line has noticed the loss before the next simulator
  // brings the device back.
  EXPECT_TRUE(Attendant().AwaitErr("went away; waiting for it to come back", kGenerous)) << Attendant().Err();

  // No signal follows: a change of the lists has to take effect at the next call without a reload.
  ASSERT_EQ(Vmodem({"block", "5557777", "--note", "no thanks"}), 0);
  call(HangUpCall(dialect, "5557777"), "2", 2);

  // A bad configuration is reported with its line and the one in use stays.
  WriteConfig(Config({{"home", dialect}}, "blocked = greeting\nunknown = shout\n"));
  // The new file also holds a valid line, blocked = greeting. The call below must still be hung up
  // on, which shows that a file with one error is not taken over in part.
  Attendant().Signal(SIGHUP);
  // The messages are awaited before the next call, or that call could arrive before the file has
  // been read.
  EXPECT_TRUE(Attendant().AwaitErr(Path("attendant.conf") + ":", kGenerous)) << Attendant().Err();
  EXPECT_TRUE(
      Attendant().AwaitErr("unknown: ring, hangup, greeting, voicemail or screen, not 'shout'", kGenerous))
      << Attendant().Err();
  call(HangUpCall(dialect, "5557777"), "3", 3);

  WriteConfig(Config({{"home", dialect}}, "blocked = greeting\n"));
  Attendant().Signal(SIGHUP);
  // The next call may start once this is logged; before it, the old action could still apply.
  EXPECT_TRUE(Attendant().AwaitErr("read again", kGenerous)) << Attendant().Err();
  call(GreetingCall(dialect, "5557777"), "4", 4);

  const std::vector<TCallRecord> calls = CallLog();
  ASSERT_EQ(calls.size(), 4u);
  // The same caller meets four states in turn: unknown, then blocked with a hang-up, blocked under
  // the refused file, and blocked with a greeting.
  EXPECT_EQ(calls[0].Action, TCallAction::Voicemail);
  EXPECT_EQ(calls[1].Action, TCallAction::HangUp);
  EXPECT_EQ(calls[2].Action, TCallAction::HangUp);
  EXPECT_EQ(calls[3].Action, TCallAction::Greeting);
  EXPECT_EQ(calls[3].Class, TCallClass::Blocked);
  // Messages recorded before each device went away stay, and every row is complete.
  EXPECT_GT(FileSize(calls[0].MessageFile), 0u);
  for (const TCallRecord& c : calls) EXPECT_TRUE(c.Complete) << c.Number;
  Attendant().Signal(SIGTERM);
  EXPECT_EQ(Attendant().AwaitExit(kGenerous), 0);
}

TEST_F(TAttendantTest, AReloadDuringACallLetsItEndAndTheNextCallHasTheNewConfiguration) {
  const TDialect& dialect = kV253;
  WriteConfig(Config({{"home", dialect}}));
  // The line starts again after the call, with the initialisation the script awaits once more.
  StartSimulator("home", dialect,
                 std::string(dialect.MachineReady) + Ring("5553333") + "ring\nexpect " + dialect.AnswerCmd +
                     "\nexpect VRX\nwait 1500\ndtmf 5\nexpect ATH\n" + dialect.MachineReady +
                     GreetingCall(dialect, "5553333") + "end\n");
  StartAttendant();
  // VRX in the log means that recording has been asked for, so the reload below falls into the
  // message and not before it.
  ASSERT_TRUE(testsupport::Eventually([&] { return Holds(SimulatorLog("home"), "VRX"); }, kGenerous));
  WriteConfig(Config({{"home", dialect}}, "unknown = greeting\n"));
  Attendant().Signal(SIGHUP);
  ASSERT_TRUE(AwaitCalls(2)) << SimulatorLog("home");
  EXPECT_EQ(Simulator("home").AwaitExit(kGenerous), 0) << SimulatorLog("home");
  const std::vector<TCallRecord> calls = CallLog();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Action, TCallAction::Voicemail);
  EXPECT_EQ(calls[0].Digits, "5");  // the caller ended the message, not the reload
  // The caller waits 1500 ms before pressing the key. More than 1000 ms of message shows that the
  // reload did not cut it short.
  EXPECT_GT(calls[0].MessageMs, 1000);
  // The second call comes from the same number, so the changed action is due to the new
  // configuration alone.
  EXPECT_EQ(calls[1].Action, TCallAction::Greeting);
}

TEST_F(TAttendantTest, ALineWithoutItsGreetingFailsAndTriesAgainOnReload) {
  const TDialect& dialect = kIs101;
  // SetUp wrote this file, so it has to go before the attendant starts.
  std::filesystem::remove(Path("greeting.raw"));
  WriteConfig(Config({{"home", dialect}}));
  StartSimulator("home", dialect,
                 std::string(dialect.MachineReady) + VoicemailCall(dialect, "5554444") + "end\n");
  StartAttendant();  // ready all the same: the other lines would serve
  // The failure is awaited before the file is put back. Otherwise the line might find the greeting
  // on its first try and the reload would prove nothing.
  EXPECT_TRUE(
      Attendant().AwaitErr("<3>line home: answering-machine failed: there is no greeting file", kGenerous))
      << Attendant().Err();
  // The configuration itself stays the same; SIGHUP is what makes the failed line try again.
  testsupport::WriteFileText(Path("greeting.raw"), vmodem_test::Greeting(10));
  Attendant().Signal(SIGHUP);
  ASSERT_TRUE(AwaitCalls(1)) << SimulatorLog("home");
  EXPECT_EQ(CallLog()[0].Number, "5554444");
}

TEST_F(TAttendantTest, SigtermEndsAnIdleLineWithinThreeSeconds) {
  // Signals reach only the main thread (a signalfd): the idle line's wait must hear of the stop.
  const TDialect& dialect = kV253;
  WriteConfig(Config({{"home", dialect}}));
  // The long wait keeps the device alive well beyond the test's limit, so the attendant ends
  // because of the signal and not because its modem vanished.
  StartSimulator("home", dialect, std::string(dialect.MachineReady) + "wait 20000\n");
  StartAttendant();
  // AT+FCLASS=8 puts the modem into voice mode. Once the simulator has heard it, the line is past
  // its start and about to wait for a ring.
  ASSERT_TRUE(
      testsupport::Eventually([&] { return Holds(SimulatorLog("home"), "heard AT+FCLASS=8"); }, kGenerous));
  const auto start = std::chrono::steady_clock::now();
  Attendant().Signal(SIGTERM);
  // The long wait here and the limit below are kept apart, so a slow stop is reported as slow and
  // still yields its exit status.
  EXPECT_EQ(Attendant().AwaitExit(kGenerous), 0) << Attendant().Err();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(TAttendantTest, SigtermDuringAMessageHangsUpKeepsTheMessageAndExitsZeroWithinThreeSeconds) {
  const TDialect& dialect = kUsRobotics;
  WriteConfig(Config({{"home", dialect}}));
  // The caller presses no key and stays on the line for 20 s, so the recording can end in time
  // through the signal alone.
  StartSimulator("home", dialect,
                 std::string(dialect.MachineReady) + Ring("5551234") + "ring\nexpect " + dialect.AnswerCmd +
                     "\nexpect VRX\nwait 20000\n");
  StartAttendant();
  ASSERT_TRUE(testsupport::Eventually([&] { return Holds(SimulatorLog("home"), "VRX"); }, kGenerous));
  // The row is there while the call is still going on. Waiting until its file has some bytes makes
  // sure that there is a message to keep.
  ASSERT_TRUE(testsupport::Eventually(
      [&] { return !CallLog().empty() && FileSize(CallLog()[0].MessageFile) > 0; }, kGenerous));
  const auto start = std::chrono::steady_clock::now();
  Attendant().Signal(SIGTERM);
  EXPECT_EQ(Attendant().AwaitExit(kGenerous), 0) << Attendant().Err();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  // Recording stopped with a DLE, then the line hung up.
  const std::string log = SimulatorLog("home");
  // The search for ATH starts at the recording command, so a hang-up earlier in the log cannot
  // satisfy it. VRX is known to be there from the wait above.
  const std::string afterRecording = log.substr(log.find("VRX"));
  EXPECT_TRUE(Holds(afterRecording, "ATH")) << log;
  const std::vector<TCallRecord> calls = CallLog();
  ASSERT_EQ(calls.size(), 1u);
  // The row must be closed even though the call was cut off, or it would stay behind as one still
  // in progress.
  EXPECT_TRUE(calls[0].Complete);
  EXPECT_GT(FileSize(calls[0].MessageFile), 0u);
  EXPECT_TRUE(Holds(Attendant().Err(), "<6>line home: stopped: the line is hung up\n")) << Attendant().Err();
}

TEST_F(TAttendantTest, ADeviceThatGoesAwayDuringAMessageKeepsItAndTheLineTakesTheNextCallWhenItIsBack) {
  const TDialect& dialect = kIs101;
  WriteConfig(Config({{"home", dialect}}));
  // The script ends 600 ms into the recording, and the device goes away with the simulator.
  StartSimulator("home", dialect,
                 std::string(dialect.MachineReady) + Ring("5551111") + "ring\nexpect " + dialect.AnswerCmd +
                     "\nexpect VRX\nwait 600\nend\n");
  StartAttendant();
  // The attendant has to close this row by itself, as the simulator sends no hang-up or key.
  ASSERT_TRUE(AwaitCalls(1)) << Attendant().Err();
  EXPECT_EQ(Simulator("home").AwaitExit(kGenerous), 0);
  // The second simulator makes its device under the same path, where the line looks for it. The
  // tag keeps the first log readable.
  StartSimulator("home", dialect,
                 std::string(dialect.MachineReady) + VoicemailCall(dialect, "5552222") + "end\n", "2");
  ASSERT_TRUE(AwaitCalls(2)) << Attendant().Err() << SimulatorLog("home", "2");
  const std::vector<TCallRecord> calls = CallLog();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Number, "5551111");
  EXPECT_GT(FileSize(calls[0].MessageFile), 0u) << calls[0].MessageFile;
  EXPECT_EQ(calls[1].Number, "5552222");
  EXPECT_GT(FileSize(calls[1].MessageFile), 0u);
  // Told once, not once per look or per failed read.
  const std::string log = Attendant().Err();
  // Cuts the log at the first "serving calls" after the first "went away", so the counts below
  // cover a single absence. The second simulator ends as well and may cause another such message
  // later.
  const std::string firstGone = log.substr(0, log.find("serving calls", log.find("went away")));
  EXPECT_EQ(Count(firstGone, "went away"), 1u) << log;
  // Losing a device is an expected event here, so no message at level 3 may appear. "is not there"
  // is what a line logs when its device is missing from the start, and must not join the first
  // message.
  EXPECT_EQ(Count(firstGone, "<3>"), 0u) << log;
  EXPECT_EQ(Count(firstGone, "is not there"), 0u) << log;
}

TEST_F(TAttendantTest, TwoLinesTakeTheirCallsAtTheSameTime) {
  // The lines speak different dialects, so settings that leaked from one to the other would break
  // a script.
  WriteConfig(Config({{"office", kIs101}, {"home", kUsRobotics}}));
  StartSimulator("office", kIs101, std::string(kIs101.MachineReady) + VoicemailCall(kIs101, "5550100"));
  StartSimulator("home", kUsRobotics,
                 std::string(kUsRobotics.MachineReady) + VoicemailCall(kUsRobotics, "5550200"));
  StartAttendant();
  ASSERT_TRUE(AwaitCalls(2)) << Attendant().Err();
  // The calls run side by side and either may be logged first, so they are compared by line and
  // not by position.
  std::map<std::string, std::string> lines;
  for (const TCallRecord& call : CallLog()) {
    lines[call.Line] = call.Number;
    EXPECT_GT(FileSize(call.MessageFile), 0u);
    // The closing slash makes the folder name match in full: without it, messages-home2 would pass
    // for messages-home.
    EXPECT_TRUE(call.MessageFile.starts_with(Path("messages-" + call.Line) + "/")) << call.MessageFile;
  }
  EXPECT_EQ(lines, (std::map<std::string, std::string>{{"office", "5550100"}, {"home", "5550200"}}));
}

TEST_F(TAttendantTest, CheckTellsEachErrorWithFileLineAndKey) {
  WriteConfig(Config({{"home", kV253}}));
  TChildProcess good(ATTENDANT_PATH, {"--config", Path("attendant.conf"), "--check"}, dir_, "good");
  EXPECT_EQ(good.AwaitExit(kGenerous), 0) << good.Err();
  WriteConfig(
      "[line home]\ndevice = /dev/ttyACM0\nrings = many\nmessages = /tmp/m\ngreeting = /g.wav\ncolour = red\n"
      "[screening]\nprivate = voicemail\n[web]\nlisten = 0.0.0.0:8080\n");
  TChildProcess bad(ATTENDANT_PATH, {"--config", Path("attendant.conf"), "--check"}, dir_, "bad");
  EXPECT_EQ(bad.AwaitExit(kGenerous), 1);
  const std::string conf = Path("attendant.conf");
  // The whole output is compared, so the check must go on after the first error, keep the order of
  // the file and report nothing else. The device and the greeting named here draw no complaint.
  EXPECT_EQ(
      bad.Err(),
      "velmora-attendant: " + conf + ":3: rings: a whole number from 1 to 20, not 'many'\n" +
          "velmora-attendant: " + conf +
          ":6: colour: unknown key in [line home] (device, driver, "
          "rings, ring-gap, greeting, blocked-greeting, screen-prompt, messages, keep, on-message, set)\n" +
          "velmora-attendant: " + conf +
          ":10: listen: 0.0.0.0:8080 is reachable from other "
          "machines: it needs a password-file\n");
  // Run without --check, a file that cannot be opened also ends the program with 1. A wrong option
  // gives 2, so a caller can tell bad usage from a bad configuration.
  TChildProcess missing(ATTENDANT_PATH, {"--config", Path("none.conf")}, dir_, "missing");
  EXPECT_EQ(missing.AwaitExit(kGenerous), 1);
  EXPECT_TRUE(Holds(missing.Err(), "none.conf: No such file or directory")) << missing.Err();
  TChildProcess usage(ATTENDANT_PATH, {"--colour"}, dir_, "usage");
  EXPECT_EQ(usage.AwaitExit(kGenerous), 2);
}

TEST_F(TAttendantTest, TellsSystemdItIsReadyWhileItsDeviceIsMissingPetsTheWatchdogAndStops) {
  const rtl::UniqueFd socket(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  ASSERT_TRUE(socket.IsOpen());
  const int notify = socket.Get();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = Path("notify");
  // The path must be shorter than the field, not just fit it: copy writes no closing zero, and the
  // one that ends the path comes from the zeroed structure.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  // The socket has to be bound before the service starts, or its first message would find no one
  // to take it.
  ASSERT_EQ(::bind(notify, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // What systemd says: where to tell, and a watchdog of 0.4 s.
  std::vector<std::string> environment{"NOTIFY_SOCKET=" + socketPath, "WATCHDOG_USEC=400000"};
  // The rest of this process's environment is passed on too, with the variables SetUp has set, so
  // the service uses the test's own files.
  for (char** variable = environ; *variable != nullptr; ++variable) environment.emplace_back(*variable);
  WriteConfig(Config({{"home", kV253}}));  // no simulator: the line waits for its device
  // The service needs its own environment, so it is not started through the fixture. TearDown does
  // not show its log, which is why the checks below print it.
  TChildProcess service(ATTENDANT_PATH, {"--config", Path("attendant.conf")}, dir_, "service",
                        TChildProcess::TOptions{environment});
  // The text is kept from one wait to the next, so a message that arrived during an earlier wait
  // still counts. The newline keeps two datagrams from running together.
  std::string told;
  const auto await = [&](const std::string& Message) {
    return testsupport::Eventually(
        [&] {
          char buffer[512];
          pollfd fd{notify, POLLIN, 0};
          // A time-out of 0 takes what has already arrived and returns at once; the waiting
          // between looks is left to Eventually.
          while (::poll(&fd, 1, 0) > 0) {
            const ssize_t n = ::recv(notify, buffer, sizeof buffer, 0);
            if (n > 0) told.append(buffer, static_cast<size_t>(n)).append("\n");
          }
          return Holds(told, Message);
        },
        kGenerous);
  };
  // Being ready must not depend on the device. A service manager would otherwise wait for a modem
  // that may be plugged in much later.
  EXPECT_TRUE(await("READY=1")) << told << service.Err();
  EXPECT_TRUE(service.AwaitErr("is not there; waiting for it", kGenerous)) << service.Err();
  EXPECT_TRUE(await("WATCHDOG=1")) << told;
  EXPECT_TRUE(await("STATUS=home: waiting for its device")) << told;
  service.Signal(SIGTERM);
  EXPECT_EQ(service.AwaitExit(kGenerous), 0) << service.Err();
  // The socket is still open here, so a message sent shortly before the exit can be read after it.
  EXPECT_TRUE(await("STOPPING=1")) << told;
}

TEST_F(TAttendantTest, TheExampleConfigurationsAreGood) {
  // The installed example, and the one the README shows.
  const std::string readme = testsupport::FileText(std::string(SOURCE_DIR) + "/README.md");
  const size_t section = readme.find("## The call attendant");
  ASSERT_NE(section, std::string::npos);
  // The search begins at the section's heading, so an earlier block is not taken by mistake. The 7
  // skips the opening fence: three backticks, "ini" and the newline.
  const size_t start = readme.find("```ini\n", section) + 7;
  // The block from the README becomes a file of its own, so both examples go through the same
  // check of the real program.
  WriteConfig(readme.substr(start, readme.find("```", start) - start));
  for (const std::string& file :
       {std::string(SOURCE_DIR) + "/tools/attendant/attendant.conf", Path("attendant.conf")}) {
    TChildProcess check(ATTENDANT_PATH, {"--config", file, "--check"}, dir_, "check");
    EXPECT_EQ(check.AwaitExit(kGenerous), 0) << file << ": " << check.Err();
  }
}

}  // namespace
}  // namespace attendant_test
