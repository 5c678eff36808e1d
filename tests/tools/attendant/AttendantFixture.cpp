/*
 * Lays out a private folder for each attendant test and runs the real programs in it: simulators
 * that play the telephone side from a script, the attendant, and vmodem for the lists. A test
 * writes its configuration first, joins script pieces into a call, starts the simulator and the
 * attendant, and then waits on the call log for the outcome. The start methods return once the
 * process has shown a sign of life, so what follows need not guess at delays. The script pieces
 * depend on the values Config writes, such as two rings and the ring gap, so they must change
 * together.
 */
#include "tests/tools/attendant/AttendantFixture.h"

#include <cstdlib>
#include <iostream>

#include "tests/support/Eventually.h"
#include "tests/support/Files.h"

namespace attendant_test {
namespace {

std::string Answered(const TDialect& Dialect) { return std::string("expect ") + Dialect.AnswerCmd + "\n"; }
std::string ReadyAgain(const TDialect& Dialect) { return std::string("expect ") + Dialect.ReadyAgain + "\n"; }

}  // namespace

void TAttendantTest::SetUp() {
  // The greetings must be there before the attendant starts, because a line without its greeting
  // file fails.
  testsupport::WriteFileText(Path("greeting.raw"), vmodem_test::Greeting(10));
  testsupport::WriteFileText(Path("blocked.raw"), vmodem_test::Greeting(5));
  testsupport::WriteFileText(Path("prompt.raw"), vmodem_test::Greeting(5));
  ::setenv("VELMORA_CALLLOG", Path("calls.db").c_str(), 1);
  ::setenv("VELMORA_REGISTRY", Path("registry.db").c_str(), 1);
}

void TAttendantTest::TearDown() {
  // Some tests start no attendant through the fixture, so the pointer may be null.
  if (HasFailure() && attendant_) std::cerr << "velmora-attendant's log:\n" << attendant_->Err();
}

std::string TAttendantTest::Config(const std::vector<TLineSpec>& Lines, const std::string& Screening,
                                   const std::string& More) const {
  std::string text;
  for (const TLineSpec& line : Lines) {
    // Each line gets a message folder of its own, such as messages-home, so a test can tell whose
    // recording a file is.
    text += "[line " + line.Name + "]\ndevice = " + Device(line.Name) + "\ndriver = " + line.Dialect.Driver +
            "\nrings = 2\nring-gap = " + std::to_string(kRingGapMs) + "\ngreeting = " + Path("greeting.raw") +
            "\nblocked-greeting = " + Path("blocked.raw") + "\nscreen-prompt = " + Path("prompt.raw") +
            "\nmessages = " + Path("messages-" + line.Name) +
            "\nkeep = raw\n"
            // The simulator echoes commands; short delays and time-outs.
            "set = CommandEcho=true\nset = CommandDelay=0\nset = PortReadDelay=2\nset = PortWriteDelay=2\n"
            "set = PortStatusDelay=2\nset = PortTimeOut=3\nset = RecDevice=2\nset = BeepLength=100\n\n";
  }
  // Screening continues the [screening] section, so it holds plain keys. More comes after [web],
  // so keys in it belong there unless it opens another section.
  return text + "[screening]\nscreen-seconds = 1\n" + Screening + "\n[web]\nlisten = off\n" + More;
}

void TAttendantTest::WriteConfig(const std::string& Text) const {
  testsupport::WriteFileText(Path("attendant.conf"), Text);
}

TChildProcess& TAttendantTest::StartSimulator(const std::string& Line, const TDialect& Dialect,
                                              const std::string& Script, const std::string& Tag) {
  // Line "home" with tag "2" uses sim-home2.script and sim-home2.log, which keeps the log of the
  // earlier run.
  const std::string name = "sim-" + Line + Tag;
  testsupport::WriteFileText(Path(name + ".script"), Script);
  auto sim = std::make_unique<TChildProcess>(
      MODEMSIM_PATH,
      std::vector<std::string>{"--type", Dialect.SimType, "--link", Device(Line), "--script",
                               Path(name + ".script"), "--log", Path(name + ".log"), "--unpaced"},
      dir_, name);
  // The first line of output shows the simulator is up. An ASSERT cannot stand here, because the
  // method returns a value.
  EXPECT_TRUE(sim->AwaitOut("\n", kGenerous)) << sim->Err();
  TChildProcess& started = *sim;
  // The reference was taken before the move and stays good, as the object itself does not move. An
  // earlier simulator of the line is destroyed here, so references to that one end.
  simulators_[Line] = std::move(sim);
  return started;
}

std::string TAttendantTest::SimulatorLog(const std::string& Line, const std::string& Tag) const {
  return testsupport::FileText(Path("sim-" + Line + Tag + ".log"));
}

TChildProcess& TAttendantTest::StartAttendant() {
  attendant_ = std::make_unique<TChildProcess>(
      ATTENDANT_PATH, std::vector<std::string>{"--config", Path("attendant.conf")}, dir_, "attendant");
  EXPECT_TRUE(attendant_->AwaitErr("<5>ready\n", kGenerous)) << attendant_->Err();
  return *attendant_;
}

int TAttendantTest::Vmodem(const std::vector<std::string>& Args) {
  // A fresh number per run keeps the runs' names apart; a run that does not finish in time returns
  // -1, unlike any exit status.
  TChildProcess vmodem(VMODEM_PATH, Args, dir_, "vmodem" + std::to_string(++runs_));
  return vmodem.AwaitExit(kGenerous).value_or(-1);
}

std::vector<calls::TCallRecord> TAttendantTest::CallLog() const {
  // The log is opened anew each time, so rows written by the running attendant are seen.
  return calls::TCallLog(Path("calls.db")).Calls("");
}

bool TAttendantTest::AwaitCalls(size_t Count) const {
  return testsupport::Eventually(
      [&] {
        // A row can appear while its call is still going on, so just the complete ones count.
        size_t complete = 0;
        for (const calls::TCallRecord& call : CallLog()) complete += call.Complete ? 1 : 0;
        return complete >= Count;
      },
      kGenerous, std::chrono::milliseconds(50));
}

std::string TAttendantTest::Ring(const std::string& Number) { return "ring\ncallerid NMBR=" + Number + "\n"; }

std::string TAttendantTest::VoicemailCall(const TDialect& Dialect, const std::string& Number) {
  return Ring(Number) + "ring\n" + Answered(Dialect) + "expect VRX\nwait 150\ndtmf 5\nexpect ATH\n" +
         ReadyAgain(Dialect);
}

std::string TAttendantTest::HangUpCall(const TDialect& Dialect, const std::string& Number) {
  // Rings come every few seconds: the hang-up must come well before the next.
  return "ring\ncallerid NMBR=" + Number + "\ntimeout 2500\n" + Answered(Dialect) +
         "expect ATH\ntimeout 10000\n" + ReadyAgain(Dialect);
}

std::string TAttendantTest::RingCall(const std::string& Number) {
  // The third ring goes past the two at which a line would answer. The last wait, 1000 + 400 ms,
  // outlasts the ring gap, so the caller counts as gone before the next call rings.
  return Ring(Number) + "ring\nwait 300\nring\nwait " + std::to_string(kRingGapMs + 400) + "\n";
}

std::string TAttendantTest::ScreenCall(const TDialect& Dialect, const std::string& Number,
                                       bool PressesDigit) {
  // With a digit, the caller hears the prompt (VTX), presses 1 and leaves a message (VRX). Without
  // one, the hang-up must follow after the single second of screening.
  const std::string caller =
      PressesDigit ? "expect VTX\ndtmf 1\nexpect VRX\nwait 150\ndtmf 5\n" : "";  // else the screen times out
  return Ring(Number) + "ring\n" + Answered(Dialect) + caller + "expect ATH\n" + ReadyAgain(Dialect);
}

std::string TAttendantTest::GreetingCall(const TDialect& Dialect, const std::string& Number) {
  return Ring(Number) + "ring\n" + Answered(Dialect) + "expect VTX\nexpect ATH\n" + ReadyAgain(Dialect);
}

}  // namespace attendant_test
