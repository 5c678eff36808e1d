// The command state of both command sets: line assembly, echo, results, and the commands' answers.

#include "tests/tools/modemsim/SimHarness.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace modemsim_test {
namespace {

// Results in words are framed by CR LF on both sides; comparing the whole frame also catches stray
// bytes around them.
constexpr const char* kOk = "\r\nOK\r\n";
constexpr const char* kError = "\r\nERROR\r\n";

// An information line has its own frame before the final result: Info("045") is CR LF 045 CR LF,
// then CR LF OK CR LF.
std::string Info(const std::string& line) { return "\r\n" + line + "\r\n" + kOk; }

// The parameter is the --type of the simulator. GoogleTest builds a new fixture for each test and
// parameter, so settings such as echo never carry over.
class CommandStateTest : public ::testing::TestWithParam<const char*> {
 protected:
  SimHarness sim_;
};

TEST_P(CommandStateTest, EchoesUntilAte0AndFindsTheLineAfterNoise) {
  HostLine& host = sim_.Start({"--type", GetParam()});
  EXPECT_EQ(host.Command("AT"), std::string("AT\r") + kOk);
  // Bytes before "AT" (here a stray DLE ETX and text) are dropped, not echoed; the prefix has no case.
  EXPECT_EQ(host.Command("\x10\x03noise aT"), std::string("aT\r") + kOk);
  // The echo setting in force when a line is typed decides about that line: ATE0 itself still
  // comes back, while the later ate1 does not.
  EXPECT_EQ(host.Command("ATE0"), std::string("ATE0\r") + kOk);
  EXPECT_EQ(host.Command("AT"), kOk);
  EXPECT_EQ(host.Command("ate1"), kOk);
  EXPECT_EQ(host.Command("AT"), std::string("AT\r") + kOk);
}

TEST_P(CommandStateTest, ResetRestoresEchoAndDataMode) {
  HostLine& host = sim_.Start({"--type", GetParam()});
  // The two sets enter voice mode by different commands, though both answer +FCLASS? below.
  const std::string voice = std::string(GetParam()) == "usr" ? "AT#CLS=8" : "AT+FCLASS=8";
  ASSERT_EQ(host.Command("ATE0"), std::string("ATE0\r") + kOk);
  ASSERT_EQ(host.Command(voice), kOk);
  // Z ends the line: the E0 after it is not run.
  EXPECT_EQ(host.Command("ATZE0"), kOk);
  // The echoed command shows that echo is on again, and the 0 that voice mode has been left. Had
  // the E0 behind Z run, the echo would be missing.
  EXPECT_EQ(host.Command("AT+FCLASS?"), "AT+FCLASS?\r" + Info("0"));
}

TEST_P(CommandStateTest, RepeatsTheLastLineAndSpeaksInNumbersWithV0) {
  HostLine& host = sim_.Start({"--type", GetParam()});
  // Register values are answered with three digits, so 45 comes back as 045.
  ASSERT_EQ(host.Command("ATE0S7=45"), std::string("ATE0S7=45\r") + kOk);
  EXPECT_EQ(host.Command("ATS7?"), Info("045"));
  // A/ takes no CR, so it goes through Send, as Command would add one. The same 045 shows that the
  // line ATS7? ran again.
  host.Send("A/");
  EXPECT_EQ(host.ReadResponse(), Info("045"));
  host.Send("ATV0\r");
  // A numeric result is a digit and a CR without the frame ReadResponse looks for, so the test
  // waits for the CR itself.
  EXPECT_EQ(host.ReadUntil("\r"), "0\r");
  // Q9 is refused, and 4 is the number for ERROR.
  host.Send("ATQ9\r");
  EXPECT_EQ(host.ReadUntil("\r"), "4\r");
}

INSTANTIATE_TEST_SUITE_P(BothSets, CommandStateTest, ::testing::Values("is101", "usr"));

struct Exchange {
  const char* type;
  const char* setup;  // a line that must answer OK first, or ""
  const char* command;
  std::string answer;  // with echo off
};

// GoogleTest prints a failing parameter with this operator; without it the report would show the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Exchange& e) {
  return out << e.type << " " << e.setup << " " << e.command;
}

class CommandAnswerTest : public ::testing::TestWithParam<Exchange> {
 protected:
  SimHarness sim_;
};

TEST_P(CommandAnswerTest, AnswersLikeTheCommandSet) {
  const Exchange& e = GetParam();
  HostLine& host = sim_.Start({"--type", e.type});
  // Echo goes off first so that the expected answers need not repeat the command. This line itself
  // is still echoed.
  ASSERT_EQ(host.Command("ATE0"), std::string("ATE0\r") + kOk);
  // The setup runs as a line of its own, so its OK is consumed before the tested answer is read.
  // An empty string skips it.
  if (*e.setup != '\0') {
    ASSERT_EQ(host.Command(e.setup), kOk);
  }
  EXPECT_EQ(host.Command(e.command), e.answer);
}

// Neighbouring values mark the limits: X4 is taken and X5 refused, +VGT=255 taken and 256 refused.
// A set and a query in one line prove that the value was stored, and a whole line ends in a single
// OK. The setup +FCLASS=8 changes the outcome of the same command: ATA answers NO CARRIER without
// it and OK with it. In +VLS=2A the parameter ends at the letter, so A runs as a second command.
INSTANTIATE_TEST_SUITE_P(
    Is101, CommandAnswerTest,
    ::testing::Values(
        Exchange{"is101", "", "AT", kOk}, Exchange{"is101", "", "AT+XYZ", kError},
        Exchange{"is101", "", "ATE2", kError}, Exchange{"is101", "", "AT!", kError},
        Exchange{"is101", "", "ATX4", kOk}, Exchange{"is101", "", "ATX5", kError},
        Exchange{"is101", "", "ATS30=60S30?", Info("060")}, Exchange{"is101", "", "AT&K3", kOk},
        Exchange{"is101", "", "AT&H1", kError}, Exchange{"is101", "", "AT#CLS=8", kError},
        Exchange{"is101", "", "AT+FCLASS=?", Info("0,1,8")}, Exchange{"is101", "", "AT+FCLASS=2", kError},
        Exchange{"is101", "", "ATI0", Info("modemsim IS-101")}, Exchange{"is101", "", "ATI2", kOk},
        Exchange{"is101", "", "AT+GMI", Info("modemsim")}, Exchange{"is101", "", "AT+GMM=?", kOk},
        Exchange{"is101", "", "AT+GCAP", Info("+GCAP: +FCLASS,+MS,+ES,+DS")},
        Exchange{"is101", "", "AT+IFC=2,2;+IFC?", Info("2,2")}, Exchange{"is101", "", "AT+IFC=3,2", kError},
        Exchange{"is101", "", "AT+VDR=1,15;+VDR?", Info("1,15")},
        // An omitted sub-parameter keeps its value.
        Exchange{"is101", "", "AT+VSD=40,70;+VSD=,9;+VSD?", Info("40,9")},
        Exchange{"is101", "", "AT+FCLASS=8;+FCLASS?", Info("8")},
        Exchange{"is101", "", "AT+FCLASS=5", kError}, Exchange{"is101", "", "AT+FLO=2", kOk},
        Exchange{"is101", "", "AT+VGT=255", kOk}, Exchange{"is101", "", "AT+VGT=256", kError},
        Exchange{"is101", "", "AT+VGR=?", Info("(0-255)")},
        Exchange{"is101", "", "AT+VSD=100,20;+VSD?", Info("100,20")},
        Exchange{"is101", "", "AT+VSD=1,2,3", kError},
        Exchange{"is101", "", "AT+VIT=10;+VRA=40;+VRN=5;+VTD=100;+VTD?", Info("100")},
        Exchange{"is101", "", "AT+VEM=FF,0,3F;+VEM?", Info("FF,0,3F")},
        Exchange{"is101", "", "AT+VSM=128,8000;+VSM?", Info("128,8000,0,0")},
        Exchange{"is101", "", "AT+VSM=128,9600", kError}, Exchange{"is101", "", "AT+VSM=7,8000", kError},
        // Voice commands need voice mode.
        Exchange{"is101", "", "AT+VLS=1", kError}, Exchange{"is101", "", "AT+VTX", kError},
        Exchange{"is101", "", "AT+VTS=5", kError}, Exchange{"is101", "", "ATA", "\r\nNO CARRIER\r\n"},
        Exchange{"is101", "AT+FCLASS=8", "AT+VLS=2A", kOk},
        Exchange{"is101", "AT+FCLASS=8", "AT+VLS=7;+VLS?", Info("7")},
        Exchange{"is101", "AT+FCLASS=8", "AT+VLS=8", kError}, Exchange{"is101", "AT+FCLASS=8", "ATA", kOk},
        Exchange{"is101", "AT+FCLASS=8", "AT+VTS=[933,0,5]", kOk},
        Exchange{"is101", "AT+FCLASS=8;+VTD=1", "AT+VTS=1,2,#,{5,2}", kOk},
        Exchange{"is101", "AT+FCLASS=8", "AT+VTS=[933,0]", kError},
        Exchange{"is101", "AT+FCLASS=8", "AT+VTS=[933,,15]", kOk},
        Exchange{"is101", "AT+FCLASS=8", "AT+VTS=X", kError}));

// The +VSM=? list explains the rows after it: format 4 offers only 8000, so 4,11025 is refused,
// and 128 is not listed, though is101 accepts it. Starting from 129,7200, the set ",8000" changes
// the rate alone and gives 129,8000,0,0. Likewise +VLS=? ends at 5, so 6 is refused.
// std::string(kOk) is needed because two C strings cannot be joined with a plus sign.
INSTANTIATE_TEST_SUITE_P(
    V253, CommandAnswerTest,
    ::testing::Values(
        Exchange{"v253", "", "ATI0", Info("modemsim V.253")},
        Exchange{"v253", "", "AT+VSM=?",
                 "\r\n0,\"SIGNED PCM\",8,0,(7200,8000,11025),(0),(0)\r\n"
                 "\r\n1,\"UNSIGNED PCM\",8,0,(7200,8000,11025),(0),(0)\r\n"
                 "\r\n2,\"SIGNED PCM\",16,0,(7200,8000,11025),(0),(0)\r\n"
                 "\r\n4,\"G.711U\",8,0,(8000),(0),(0)\r\n\r\n5,\"G.711A\",8,0,(8000),(0),(0)\r\n"
                 "\r\n129,\"IMA ADPCM\",4,0,(7200,8000,11025),(0),(0)\r\n" +
                     std::string(kOk)},
        Exchange{"v253", "", "AT+VSM=2,11025;+VSM?", Info("2,11025,0,0")},
        Exchange{"v253", "AT+VSM=129,7200", "AT+VSM=,8000;+VSM?", Info("129,8000,0,0")},
        Exchange{"v253", "", "AT+VSM=4,11025", kError}, Exchange{"v253", "", "AT+VSM=128,8000", kError},
        Exchange{"v253", "AT+FCLASS=8", "AT+VLS=?",
                 "\r\n0,\"\",00000000,00000000,00000000\r\n\r\n1,\"T\",00000000,00000000,00000000\r\n"
                 "\r\n2,\"L\",00000000,00000000,00000000\r\n\r\n3,\"M\",00000000,00000000,00000000\r\n"
                 "\r\n4,\"S\",00000000,00000000,00000000\r\n\r\n5,\"MST\",00000000,00000000,00000000\r\n" +
                     std::string(kOk)},
        Exchange{"v253", "AT+FCLASS=8", "AT+VLS=5;+VLS?", Info("5")},
        Exchange{"v253", "AT+FCLASS=8", "AT+VLS=6", kError},
        Exchange{"v253", "", "AT+IFC=2,2;+VCID=1;+VNH=0;+VIT=0;+VDR=1,15", kOk}));

// This set has voice commands that start with # and follow each other without a semicolon, as in
// #CLS=8#CLS?. Voice mode is reached by #CLS=8 alone, since +FCLASS=8 is refused while +FCLASS=1
// is taken. Some devices answer #VLS with VCON (5 and 6), others with OK (2 and 4). #VTD takes
// hexadecimal values up to 3F, so 40 is refused; the query without a setup shows 3F,3F,3F as the
// starting value.
INSTANTIATE_TEST_SUITE_P(
    UsRobotics, CommandAnswerTest,
    ::testing::Values(
        Exchange{"usr", "", "AT&H1&R2&I0", kOk}, Exchange{"usr", "", "AT&H4", kError},
        Exchange{"usr", "", "AT&K3", kError}, Exchange{"usr", "", "AT+VGT=128", kError},
        Exchange{"usr", "", "AT#CLS=8#CLS?", Info("8")}, Exchange{"usr", "", "AT#CLS=?", Info("0,1,8")},
        Exchange{"usr", "", "AT#CLS=2", kError}, Exchange{"usr", "", "ATI0", Info("5601")},
        Exchange{"usr", "", "AT+GMI", Info("U.S. Robotics")}, Exchange{"usr", "", "AT#CLS=3", kError},
        Exchange{"usr", "", "AT+FCLASS=8", kError}, Exchange{"usr", "", "AT+FCLASS=1", kOk},
        Exchange{"usr", "", "AT#VRA=45#VRN=120#VRN?", Info("120")}, Exchange{"usr", "", "AT#VSS=3", kOk},
        Exchange{"usr", "", "AT#VSS=4", kError}, Exchange{"usr", "", "AT#VSD=1", kOk},
        Exchange{"usr", "", "AT#VSD=2", kError}, Exchange{"usr", "", "AT#VSP=20", kOk},
        Exchange{"usr", "", "AT#VSP=256", kError}, Exchange{"usr", "", "AT#BDR=16", kOk},
        Exchange{"usr", "", "AT#BDR=49", kError}, Exchange{"usr", "", "AT#VGT=191#VGR=191#VGR?", Info("191")},
        Exchange{"usr", "", "AT#VTD=3F,3F,3F", kOk}, Exchange{"usr", "", "AT#VTD=40,3F,3F", kError},
        Exchange{"usr", "", "AT#VTD?", Info("3F,3F,3F")}, Exchange{"usr", "", "AT#VSM=128,8000", kOk},
        Exchange{"usr", "", "AT#VSM=129,8000#VBS=3", kOk}, Exchange{"usr", "", "AT#VSM=130,8000", kError},
        Exchange{"usr", "", "AT#VSM=128,11025", kError}, Exchange{"usr", "", "AT#VBS=5", kError},
        Exchange{"usr", "", "ATS30=60", kOk}, Exchange{"usr", "", "AT#VLS=6", kError},
        Exchange{"usr", "", "AT#VTX", kError}, Exchange{"usr", "AT#CLS=8", "AT#VLS=6", "\r\nVCON\r\n"},
        Exchange{"usr", "AT#CLS=8", "AT#VLS=5", "\r\nVCON\r\n"}, Exchange{"usr", "AT#CLS=8", "AT#VLS=2", kOk},
        Exchange{"usr", "AT#CLS=8", "AT#VLS=4#VLS?", Info("4")},
        Exchange{"usr", "AT#CLS=8", "AT#VLS=7", kError},
        Exchange{"usr", "AT#CLS=8", "AT#VLS=0A", "\r\nVCON\r\n"},
        // Device 0 with H0 after it: the last command's result counts.
        Exchange{"usr", "AT#CLS=8", "AT#VLS=0H0", kOk}, Exchange{"usr", "AT#CLS=8", "AT#VTS=[933,0,1]", kOk},
        Exchange{"usr", "AT#CLS=8", "AT#VTS=1,2,#", kOk}, Exchange{"usr", "AT#CLS=8", "AT+VTS=1", kError}));

}  // namespace
}  // namespace modemsim_test
