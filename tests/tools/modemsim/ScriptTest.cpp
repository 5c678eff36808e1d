// Scripts: what the line does (rings, caller ID, DLE events, dial outcomes, hang-up) and their timing.

#include "tests/tools/modemsim/SimHarness.h"
#include "tests/tools/modemsim/VoiceStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace modemsim_test {
namespace {

using namespace std::string_literals;

// The answer once echo is off; before that, the command and its CR come in front of it.
constexpr const char* kOk = "\r\nOK\r\n";

struct CallerIdCase {
  const char* type;
  const char* setup;
  bool reported;
};

std::ostream& operator<<(std::ostream& out, const CallerIdCase& c) { return out << c.type << " " << c.setup; }

class CallerIdTest : public ::testing::TestWithParam<CallerIdCase> {
 protected:
  SimHarness sim_;
};

TEST_P(CallerIdTest, ComesBetweenTheRingsOnceSwitchedOn) {
  const CallerIdCase& c = GetParam();
  // The script holds back the first ring until ATE0, which the test sends after the setup command,
  // so the caller ID setting is in force by then.
  const std::string script = sim_.WriteFile("ring.txt",
                                            "# an incoming call\n"
                                            "expect ATE0\n"
                                            "ring\n"
                                            "callerid DATE=1217 TIME=1405 NMBR=5551234 NAME=JOHN Q DOE\n"
                                            "wait 20\n"
                                            "ring\n");
  HostLine& host = sim_.Start({"--type", c.type, "--script", script});
  ASSERT_EQ(host.Command(c.setup), std::string(c.setup) + "\r" + kOk);
  ASSERT_EQ(host.Command("ATE0"), "ATE0\r"s + kOk);
  const std::string callerId = c.reported ? "\r\nDATE = 1217\r\n\r\nTIME = 1405\r\n\r\nNMBR = 5551234\r\n"
                                            "\r\nNAME = JOHN Q DOE\r\n"
                                          : "";
  // The whole exchange is one search text: with caller ID off the two RING lines must follow each
  // other directly, so an unwanted report between them would keep it from matching. The search
  // starts at RING, but the text returned also holds the CR LF before it.
  EXPECT_EQ(host.ReadUntil("RING\r\n" + callerId + "\r\nRING\r\n"),
            "\r\nRING\r\n" + callerId + "\r\nRING\r\n");
}

// AT+VCID=1;Z switches caller ID on and resets the modem in one command line, which must leave it
// off.
INSTANTIATE_TEST_SUITE_P(
    EachSet, CallerIdTest,
    ::testing::Values(CallerIdCase{"is101", "AT", false}, CallerIdCase{"is101", "AT+VCID=1", true},
                      CallerIdCase{"is101", "AT+VCID=1;Z", false}, CallerIdCase{"v253", "AT", false},
                      CallerIdCase{"v253", "AT+VCID=1", true}, CallerIdCase{"usr", "AT", false},
                      CallerIdCase{"usr", "AT#CID=1", true}, CallerIdCase{"usr", "AT#CID=0", false}));

TEST(RingScript, RingsOnlyWhileTheLineIsOnHook) {
  SimHarness sim;
  // The second ring and the caller ID are played only after ATA. MARK comes last, so once it
  // arrives the host has seen whatever those steps sent.
  const std::string script = sim.WriteFile("ring.txt",
                                           "expect ATE0\n"
                                           "ring\n"
                                           "expect ATA\n"
                                           "ring\n"
                                           "callerid NMBR=5551234\n"
                                           "send MARK\n");
  HostLine& host = sim.Start({"--type", "is101", "--script", script});
  ASSERT_EQ(host.Command("ATE0"), "ATE0\r"s + kOk);
  EXPECT_EQ(host.ReadUntil("RING\r\n"), "\r\nRING\r\n");
  ASSERT_EQ(host.Command("AT+FCLASS=8"), kOk);
  host.Send("ATA\r");
  // The call is answered: the rest of the ringing never reaches the host.
  EXPECT_EQ(host.ReadUntil("MARK\r\n"), "\r\nOK\r\n\r\nMARK\r\n");
  EXPECT_TRUE(sim.AwaitNote("ring: not sent, the line is off hook"));
}

class EventDuringRecordingTest : public ::testing::TestWithParam<const char*> {
 protected:
  SimHarness sim_;
};

TEST_P(EventDuringRecordingTest, ArrivesAsDleCodesInTheStream) {
  const bool usr = std::string(GetParam()) == "usr";
  // expect finds its text anywhere in a command, so VRX serves both AT+VRX and AT#VRX.
  const std::string script = sim_.WriteFile("dtmf.txt", "expect VRX\nwait 50\ndtmf 5\nbusy\n");
  HostLine& host = sim_.Start({"--type", GetParam(), "--script", script});
  ASSERT_EQ(host.Command("ATE0"), "ATE0\r"s + kOk);
  ASSERT_EQ(host.Command(usr ? "AT#CLS=8" : "AT+FCLASS=8"), kOk);
  ASSERT_EQ(host.Command(usr ? "AT#VRX" : "AT+VRX"), "\r\nCONNECT\r\n");

  VoiceStream stream;
  const auto deadline = std::chrono::steady_clock::now() + HostLine::kTimeout;
  // Recorded data keep coming until the host stops them, so the deadline ends the loop if a code
  // is missing.
  while (stream.codes.size() < 2 && std::chrono::steady_clock::now() < deadline) {
    stream.Feed(host.ReadSome(Milliseconds(100)));
  }
  EXPECT_EQ(stream.codes, "5b");
  EXPECT_GT(stream.data.size(), 0u);  // the events came amid the data
  host.Send(usr ? "\x10" : "\x10!");
  // Data already on their way must be read up to DLE ETX first; ReadToEnd then gives the bytes
  // behind it back to the host, where ReadResponse finds the final answer.
  stream.ReadToEnd(host);
  EXPECT_TRUE(stream.ended);
  EXPECT_EQ(host.ReadResponse(), usr ? "\r\nVCON\r\n" : kOk);
}

INSTANTIATE_TEST_SUITE_P(BothSets, EventDuringRecordingTest, ::testing::Values("is101", "usr"));

struct DialCase {
  const char* type;
  const char* script;  // dial-result and the like
  const char* setup;
  std::string answer;
};

std::ostream& operator<<(std::ostream& out, const DialCase& c) {
  return out << c.type << " " << c.script << " " << c.setup;
}

class DialTest : public ::testing::TestWithParam<DialCase> {
 protected:
  SimHarness sim_;
};

TEST_P(DialTest, EndsWithTheScriptedOrDefaultOutcome) {
  const DialCase& c = GetParam();
  // The delay comes first and the case's own lines follow; with none, the outcome is the default
  // for the mode that setup chose.
  const std::string script = sim_.WriteFile("dial.txt", std::string("dial-delay 10\n") + c.script);
  HostLine& host = sim_.Start({"--type", c.type, "--script", script});
  ASSERT_EQ(host.Command("ATE0"), "ATE0\r"s + kOk);
  ASSERT_EQ(host.Command(c.setup), kOk);
  EXPECT_EQ(host.Command("ATDT5551234"), c.answer);
  EXPECT_TRUE(sim_.AwaitNote("dial T5551234: "));
}

// The default depends on the mode: in voice mode is101 answers OK and usr VCON, while is101
// outside voice mode answers NO CARRIER. In the last case "default" takes back the BUSY set before
// it.
INSTANTIATE_TEST_SUITE_P(
    BothSets, DialTest,
    ::testing::Values(DialCase{"is101", "", "AT+FCLASS=8", kOk},
                      DialCase{"usr", "", "AT#CLS=8", "\r\nVCON\r\n"},
                      DialCase{"is101", "", "AT", "\r\nNO CARRIER\r\n"},
                      DialCase{"is101", "dial-result BUSY\n", "AT+FCLASS=8", "\r\nBUSY\r\n"},
                      DialCase{"usr", "dial-result NO ANSWER\n", "AT#CLS=8", "\r\nNO ANSWER\r\n"},
                      DialCase{"usr", "dial-result NO DIAL TONE\n", "AT#CLS=8", "\r\nNO DIAL TONE\r\n"},
                      DialCase{"is101", "dial-result CONNECT\n", "AT", "\r\nCONNECT\r\n"},
                      DialCase{"usr", "dial-result OK\n", "AT#CLS=8", kOk},
                      // X0 does not tell a busy line from a failed call.
                      DialCase{"is101", "dial-result BUSY\n", "ATX0", "\r\nNO CARRIER\r\n"},
                      DialCase{"usr", "dial-result NO DIAL TONE\n", "ATX3", "\r\nNO CARRIER\r\n"},
                      DialCase{"usr", "dial-result BUSY\ndial-result default\n", "AT#CLS=8",
                               "\r\nVCON\r\n"}));

TEST(DialScript, SilentOutcomeLeavesTheModemListeningAndEventsFollowAConnection) {
  SimHarness sim;
  // The outcome for the second dial is set only once ATDT1 has come, so the first dial still meets
  // "none". The wait leaves time for VCON to come before the busy event.
  const std::string script = sim.WriteFile("dial.txt",
                                           "dial-result none\n"
                                           "expect ATDT1\n"
                                           "dial-result VCON\n"
                                           "dial-delay 10\n"
                                           "expect ATDT2\n"
                                           "wait 100\n"
                                           "busy\n");
  HostLine& host = sim.Start({"--type", "usr", "--script", script});
  ASSERT_EQ(host.Command("ATE0#CLS=8"), "ATE0#CLS=8\r"s + kOk);
  host.Send("ATDT1\r");
  EXPECT_EQ(host.Command("AT"), kOk);  // no answer to the dial came before it
  EXPECT_EQ(host.Command("ATDT2"), "\r\nVCON\r\n");
  // The literal is split because a hex escape takes in every hex digit that follows: \x10b would
  // be read as the single value 0x10b.
  EXPECT_EQ(host.ReadUntil("\x10"
                           "b"),
            "\x10"
            "b");
}

// The command is sent during the script's first wait, and the lower-case at+vgt still matches
// AT+VGT=5: expect takes earlier commands into account and ignores case.
TEST(ExpectScript, SeesCommandsSentWhileItWasStillWaiting) {
  SimHarness sim;
  const std::string script = sim.WriteFile("late.txt", "wait 200\nexpect at+vgt\nsend NO CARRIER\n");
  HostLine& host = sim.Start({"--type", "is101", "--script", script});
  ASSERT_EQ(host.Command("AT+VGT=5"), "AT+VGT=5\r"s + kOk);
  EXPECT_EQ(host.ReadUntil("NO CARRIER\r\n"), "\r\nNO CARRIER\r\n");
}

TEST(ExpectScript, FailsTheRunWhenTheCommandDoesNotCome) {
  SimHarness sim;
  const std::string script = sim.WriteFile("strict.txt", "timeout 100\nexpect ATH\n");
  sim.Start({"--type", "is101", "--script", script});
  // Exit code 1 marks a failed script, apart from the 2 for refused arguments. A simulator still
  // running at the timeout yields an empty optional, which does not equal 1.
  EXPECT_EQ(sim.Process().AwaitExit(HostLine::kTimeout), 1);
  EXPECT_NE(sim.ErrorText().find("script line 2: no command with \"ATH\""), std::string::npos)
      << sim.ErrorText();
}

TEST(HangUpScript, ClosesTheLineAndTheSimulator) {
  SimHarness sim;
  const std::string link = sim.PathOf("modem");
  const std::string script = sim.WriteFile("hangup.txt", "expect ATH1\nhangup\n");
  HostLine& host = sim.Start({"--type", "usr", "--script", script, "--link", link});
  ASSERT_EQ(host.Command("ATH1"), "ATH1\r"s + kOk);
  EXPECT_TRUE(host.AwaitHangUp());
  // No signal is sent here: the script's hangup alone must end the simulator, with code 0.
  EXPECT_EQ(sim.Process().AwaitExit(HostLine::kTimeout), 0);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(EndScript, StopsTheSimulatorCleanly) {
  SimHarness sim;
  const std::string script = sim.WriteFile("end.txt", "expect ATZ\nend\nring\n");
  HostLine& host = sim.Start({"--type", "is101", "--script", script});
  // Send does not wait for the answer, so the test does not depend on its arriving before the
  // simulator ends.
  host.Send("ATZ\r");
  EXPECT_EQ(sim.Process().AwaitExit(HostLine::kTimeout), 0);
  // The simulator has exited and its log can no longer grow, so a single look shows that the step
  // after "end" left no note.
  EXPECT_FALSE(sim.Log().HasNote("ring"));
}

}  // namespace
}  // namespace modemsim_test
