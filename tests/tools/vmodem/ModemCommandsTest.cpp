// Every modem command of vmodem against the simulator, for both command sets.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/tools/vmodem/VmodemFixture.h"

namespace vmodem_test {
namespace {

TEST_P(TDialectTest, CallControlModesAndTonesReachTheModem) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect);
  std::vector<std::string> commands;
  if (dialect.Initialises) commands = {"init", "init-voice"};
  commands =
      Joined(commands, {"voice-on", "command", "ATM0", "dtmf", "1#", "beep", "933", "200", "answer", "hangup",
                        "dial", "5551234", "hangup", "voice-off", "data-fax", "0", "restore-voice"});
  const TRun run = Vmodem(dialect, commands, {"--trace", Path("trace.log"), "--log", Path("debug.log")});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  EXPECT_EQ(run.Out, "answer: OK\nconnected\n");

  // The byte trace shows every command as the modem received it.
  const std::string trace = FileText(Path("trace.log"));
  const std::string tone = dialect.ToneCmd;
  for (const std::string& sent :
       {std::string(dialect.VoiceModeOn), tone + "1,#",
        tone + "[933,0," + std::to_string(200 / dialect.BeepUnit) + "]", std::string(dialect.AnswerCmd),
        std::string("ATDP5551234"), std::string("ATH0"), std::string(dialect.VoiceModeOff)})
    EXPECT_TRUE(Holds(trace, sent)) << sent << "\n" << trace;
  EXPECT_TRUE(Holds(FileText(Path("debug.log")), "Command: 'ATM0' -> 'OK'"));
}

TEST_P(TDialectTest, PlaysAndRecordsInTheSelectedFormat) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect);
  // Bytes that need DLE shielding among them.
  std::string greeting(6000, '\x55');
  for (size_t i = 0; i < greeting.size(); i += 100) greeting[i] = '\x10';
  WriteFile("greeting.raw", greeting);

  const TRun run =
      Vmodem(dialect,
             {"voice-on", "device", dialect.PlayDevice, "compression", dialect.Compression, "8000",
              dialect.Bits, "play", Path("greeting.raw"), "record", Path("message.raw"), "hangup"},
             {"--set", "RecMaxLen=1"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  EXPECT_TRUE(Holds(run.Out, "compression: " + std::string(dialect.Compression) + ", 8000 samples/s, " +
                                 dialect.Bits + " bits/sample\n"))
      << run.Out;
  // The modem got the greeting whole; the recording ended at RecMaxLen, one second of voice.
  EXPECT_TRUE(Holds(SimulatorLog(), "play end: 6000 data bytes")) << SimulatorLog();
  EXPECT_TRUE(Holds(run.Out, "event: time limit\n")) << run.Out;
  // About a second: what the line delivered in that second, less on a loaded machine.
  std::smatch recorded;
  ASSERT_TRUE(std::regex_search(
      run.Out, recorded,
      std::regex("recorded " + Path("message.raw") + R"(: (\d+) bytes, playing time 0:0[0-9]\.[0-9]\n)")))
      << run.Out;
  EXPECT_EQ(FileText(Path("message.raw")).size(), std::stoul(recorded[1]));
  EXPECT_GT(std::stoul(recorded[1]), 0u);
}

TEST_P(TDialectTest, WaitingShowsTheEventsOfTheLine) {
  const TDialect& dialect = GetParam();
  StartSimulator(dialect, std::string("expect ") + dialect.VoiceModeOn +
                              "\nexpect ATM1\nwait 100\ndtmf 7\nwait 100\nbusy\n"
                              "expect ATM2\nwait 100\nsend RING\n");
  const TRun run = Vmodem(dialect, {"voice-on", "command", "ATM1", "wait", "0", "command", "ATM2",
                                    "wait-answer", "NO CARRIER|RING", "0", "wait", "200"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  // A digit does not end waiting, a busy tone does; the last wait ends at its time limit.
  EXPECT_EQ(run.Out, "answer: OK\nevent: DTMF 7\nevent: busy\nanswer: OK\nanswer: RING\nevent: time limit\n");
}

}  // namespace
}  // namespace vmodem_test
