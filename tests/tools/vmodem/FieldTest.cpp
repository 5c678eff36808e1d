// vmodem left unattended: a modem that a killed run left recording, interrupts that hang up, dial
// outcomes and failures that scripts can tell apart, a modem whose echo is not known beforehand.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/serial/UucpLock.h"
#include "tests/support/Eventually.h"
#include "tests/tools/vmodem/VmodemFixture.h"

namespace vmodem_test {
namespace {

// The options without the option that precedes Value ("--set CommandEcho=true", "--driver IS-101").
std::vector<std::string> Without(std::vector<std::string> Options, const std::string& Value) {
  for (auto at = Options.begin(); at != Options.end(); ++at) {
    if (*at == Value) {
      Options.erase(at - 1, at + 1);
      break;
    }
  }
  return Options;
}

// The modem options without the fixture's CommandEcho: vmodem has to find out.
std::vector<std::string> WithoutEcho(std::vector<std::string> Options) {
  return Without(std::move(Options), "CommandEcho=true");
}

TEST_P(TDialectTest, AModemThatAKilledRunLeftRecordingServesTheNextRun) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect);
  const auto killed =
      StartVmodem(Joined(ModemOptions(dialect), {"-v", "voice-on", "record", Path("message.raw")}), "killed");
  ASSERT_TRUE(killed->AwaitErr("VRX", kGenerous)) << killed->Err();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  killed->Signal(SIGKILL);
  ASSERT_EQ(killed->AwaitExit(kGenerous), -1);

  // The modem still streams; the next run, which has to find out the command set too, stops it the way
  // every command set does, then asks which one it speaks.
  const TRun next = Vmodem(Without(
      WithoutEcho(Joined(ModemOptions(dialect), {"voice-on", "command", "ATM0", "hangup"})), dialect.Driver));
  EXPECT_EQ(next.Exit, 0) << next.Err;
  const std::string log = SimulatorLog();
  EXPECT_TRUE(Holds(log, "record stop")) << log;
  EXPECT_LT(log.find("record stop"), log.find("ATI0")) << log;
}

// A run killed in the middle of a call leaves the line off hook, where no ring reaches the modem: the
// next run hangs up first and takes the call.
TEST_P(TDialectTest, AModemThatAKilledRunLeftOffHookAnswersTheNextCall) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect, std::string("expect ") + dialect.AnswerCmd + "\n" + dialect.MachineReady +
                              "ring\nring\nexpect " + dialect.AnswerCmd +
                              "\nexpect VRX\nwait 300\ndtmf 5\nexpect ATH\n");
  const auto killed =
      StartVmodem(Joined(ModemOptions(dialect), {"voice-on", "answer", "dtmf", "1", "wait", "0"}), "killed");
  // The tone comes after the answer's result: the line is off hook.
  ASSERT_TRUE(testsupport::Eventually([&] { return Holds(SimulatorLog(), "VTS=1"); }, kGenerous))
      << killed->Err();
  killed->Signal(SIGKILL);
  ASSERT_EQ(killed->AwaitExit(kGenerous), -1);

  WriteFile("greeting.raw", Greeting(21));
  std::filesystem::create_directory(Path("messages"));
  const TRun machine = Vmodem(dialect,
                              {"answering-machine", "--greeting", Path("greeting.raw"), "--messages",
                               Path("messages"), "--calls", "1", "--keep", "raw"},
                              {"--set", "BeepLength=100"});
  EXPECT_EQ(machine.Exit, 0) << machine.Err;
  EXPECT_TRUE(Holds(machine.Out, "call 1: answered\n")) << machine.Out << SimulatorLog();
  EXPECT_TRUE(Holds(machine.Out, "call 1: message ")) << machine.Out << machine.Err;
}

// A US Robotics play switches the echo off (ATE0#VTX) until its end: after a kill mid-play the next run
// switches it back to what CommandEcho says, so its commands are understood.
TEST_P(TDialectTest, AModemThatAKilledRunLeftPlayingInitialisesAgain) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect, "", {}, TPace::RealTime);
  WriteFile("long.raw", std::string(80000, '\x40'));  // ten seconds at the modem's pace
  const auto killed =
      StartVmodem(Joined(ModemOptions(dialect), {"voice-on", "answer", "compression", dialect.Compression,
                                                 "8000", dialect.Bits, "play", Path("long.raw")}),
                  "killed");
  ASSERT_TRUE(testsupport::Eventually([&] { return Holds(SimulatorLog(), "play start"); }, kGenerous))
      << killed->Err();
  killed->Signal(SIGKILL);
  ASSERT_EQ(killed->AwaitExit(kGenerous), -1);

  const auto start = std::chrono::steady_clock::now();
  const TRun next =
      Vmodem(dialect, {dialect.Initialises ? "init" : "voice-on", "voice-on", "command", "ATM0"});
  EXPECT_EQ(next.Exit, 0) << next.Err;
  EXPECT_EQ(next.Err, "");
  // No command waited for an echo that never came.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3 * 3)) << next.Err;
  const std::string log = SimulatorLog();
  ASSERT_NE(log.find("play abort"), std::string::npos) << log;
  EXPECT_TRUE(Holds(log.substr(log.find("play abort")), "ATH0")) << log;
}

TEST_P(TDialectTest, AModemThatNeverAnswersIsNamedWithinSeconds) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect);
  Simulator().Signal(SIGSTOP);  // the device stays, nothing answers
  const TRun run = Vmodem(dialect, {"voice-on"});
  Simulator().Signal(SIGCONT);
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(Holds(run.Err, "voice-on failed: the modem does not answer AT")) << run.Err;
}

TEST_P(TDialectTest, FindsOutWhetherTheModemEchoes) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect);
  // Fresh from reset it echoes; after ATE0 it does not. Both work without CommandEcho.
  for (const char* echo : {"ATE1", "ATE0"}) {
    SCOPED_TRACE(echo);
    const TRun set = Vmodem(WithoutEcho(Joined(ModemOptions(dialect), {"command", echo})));
    EXPECT_EQ(set.Exit, 0) << set.Err;
    const TRun run = Vmodem(WithoutEcho(Joined(ModemOptions(dialect), {"voice-on", "command", "ATM0"})));
    EXPECT_EQ(run.Exit, 0) << run.Err;
  }
  // A CommandEcho given is what the modem is switched to.
  const TRun told = Vmodem(dialect, {"command", "ATM0"});
  EXPECT_EQ(told.Exit, 0) << told.Err;
  const std::string log = SimulatorLog();
  EXPECT_TRUE(Holds(log.substr(log.rfind("ATE0")), "ATE1")) << log;
}

// Exit is 128 plus the signal number, as shells report it: SIGINT is 2 and gives 130, SIGTERM is
// 15 and gives 143.
struct TInterrupt {
  int Signal;
  int Exit;
};

TEST_P(TDialectTest, AnInterruptStopsTheCallHangsUpAndExitsWithTheSignal) {
  const TDialect& dialect = GetParam();
  // SIGHUP: the terminal closed, the SSH session dropped.
  for (const TInterrupt interrupt :
       {TInterrupt{SIGINT, 130}, TInterrupt{SIGTERM, 143}, TInterrupt{SIGHUP, 129}}) {
    SCOPED_TRACE(interrupt.Signal);
    StartSimulator(dialect);
    const auto run = StartVmodem(
        Joined(ModemOptions(dialect), {"-v", "voice-on", "answer", "record", Path("message.raw"), "hangup"}));
    ASSERT_TRUE(run->AwaitErr("VRX", kGenerous)) << run->Err();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run->Signal(interrupt.Signal);
    EXPECT_EQ(run->AwaitExit(kGenerous), interrupt.Exit) << run->Err();
    EXPECT_TRUE(Holds(run->Err(), "record failed: interrupted")) << run->Err();
    const std::string log = SimulatorLog();
    EXPECT_TRUE(Holds(log.substr(log.find("record stop")), "ATH0")) << log;
    EXPECT_FALSE(FileText(Path("message.raw")).empty());
    // The device is free again: no lock file is left.
    for (const auto& entry : std::filesystem::directory_iterator(serial::UucpLock::Folder()))
      ADD_FAILURE() << "left behind: " << entry.path();
  }
}

// A closed terminal in the middle of a message: the message and its row in the call log stay.
TEST_F(TVmodemTest, AHangUpSignalDuringAMessageKeepsItAndItsRow) {
  StartSimulator(kUsRobotics, std::string(kUsRobotics.MachineReady) +
                                  "ring\ncallerid NMBR=5551234 NAME=JOHN DOE\nring\nexpect VRX\n");
  WriteFile("greeting.raw", Greeting(21));
  std::filesystem::create_directory(Path("messages"));
  const auto run = StartVmodem(
      Joined(ModemOptions(kUsRobotics), {"-v", "answering-machine", "--greeting", Path("greeting.raw"),
                                         "--messages", Path("messages"), "--keep", "raw"}));
  ASSERT_TRUE(run->AwaitErr("VRX", kGenerous)) << run->Err();
  ASSERT_TRUE(testsupport::Eventually(
      [&] {
        for (const auto& entry : std::filesystem::directory_iterator(Path("messages")))
          if (entry.file_size() > 0) return true;
        return false;
      },
      kGenerous))
      << run->Err();
  run->Signal(SIGHUP);
  EXPECT_EQ(run->AwaitExit(kGenerous), 129) << run->Err();
  const std::string log = SimulatorLog();
  ASSERT_NE(log.find("record stop"), std::string::npos) << log;
  EXPECT_TRUE(Holds(log.substr(log.find("record stop")), "ATH0")) << log;
  const TRun calls = Vmodem({"calls"});
  EXPECT_TRUE(std::regex_search(calls.Out,
                                std::regex("\t5551234\tJOHN DOE\t.*message-\\d{8}-\\d{6}-5551234\\.raw\t")))
      << calls.Out << calls.Err;
}

TEST_P(TDialectTest, AnInterruptEndsADialThatWaitsForItsAnswer) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect, "dial-result NONE\n");
  const auto run = StartVmodem(Joined(ModemOptions(dialect), {"-v", "voice-on", "dial", "5551234"}));
  ASSERT_TRUE(run->AwaitErr("ATDP5551234", kGenerous)) << run->Err();
  run->Signal(SIGTERM);
  EXPECT_EQ(run->AwaitExit(kGenerous), 143) << run->Err();
  const std::string log = SimulatorLog();
  EXPECT_TRUE(Holds(log.substr(log.find("ATDP5551234")), "ATH0")) << log << run->Err();
}

// Said is looked for in stdout and stderr joined, because a connection is reported on the one and
// a failure on the other.
struct TDialOutcome {
  const char* Result;  // the simulator's dial-result
  int Exit;
  const char* Said;
};

TEST_P(TDialectTest, DialSucceedsOnlyOnAConnectionAndSaysWhatElseHappened) {
  const TDialect& dialect = GetParam();
  const TDialOutcome outcomes[] = {
      {"VCON", 0, "connected"},
      {"BUSY", 1, "dial failed: the line is busy (BUSY)"},
      {"NO ANSWER", 1, "dial failed: nobody answered (NO ANSWER)"},
      {"NO DIAL TONE", 1, "dial failed: there is no dial tone (NO DIAL TONE)"},
      {"NO CARRIER", 1, "dial failed: the modem answered NO CARRIER"},
      // The echo of the dial command waits for the line end of an answer that never comes.
      {"NONE", 1, "dial failed: TimeOut while reading data from modem"},
  };
  for (const TDialOutcome& outcome : outcomes) {
    SCOPED_TRACE(outcome.Result);
    StartSimulator(dialect, std::string("dial-result ") + outcome.Result + "\n");
    const TRun run = Vmodem(dialect, {"voice-on", "dial", "5551234"}, {"--set", "DialTimeOut=1"});
    EXPECT_EQ(run.Exit, outcome.Exit) << run.Err;
    EXPECT_TRUE(Holds(run.Out + run.Err, outcome.Said)) << run.Out << run.Err;
  }
}

TEST_P(TDialectTest, AFailureSaysWhatTheModemDid) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect);
  const TRun run = Vmodem(dialect, {"command", "AT+BOGUS"});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(run.Err, "vmodem: command failed: Modem returned ERROR\n");
}

TEST_F(TVmodemTest, LogFilesThatCannotBeWrittenNameTheReason) {
  for (const char* option : {"--log", "--trace"}) {
    SCOPED_TRACE(option);
    const TRun run = Vmodem({option, Path("no/such/folder/file.log"), "profile"});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_TRUE(Holds(run.Err, std::string(option) + " failed: ")) << run.Err;
    EXPECT_TRUE(Holds(run.Err, "No such file or directory")) << run.Err;
  }
}

TEST_F(TVmodemTest, ASettingOutOfItsRangeIsAUsageError) {
  const TRun run = Vmodem({"--set", "RecMaxLen=-3", "profile"});
  EXPECT_EQ(run.Exit, 2);
  EXPECT_TRUE(Holds(run.Err, "--set RecMaxLen: '-3' is out of range (0 or more)")) << run.Err;
  EXPECT_EQ(run.Out, "");
}

TEST_F(TVmodemTest, TheInheritedInitOfIs101IsNoError) {
  const std::string device = StartSimulator(kIs101);
  const TRun run = Vmodem(Joined(ModemOptions(kIs101), {"init"}));
  EXPECT_FALSE(Holds(run.Err, "error: Init called")) << run.Err;
}

}  // namespace
}  // namespace vmodem_test
