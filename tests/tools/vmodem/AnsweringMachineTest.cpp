// The answering machine against the simulator: whole calls with caller ID and a DTMF digit, a caller
// who hangs up during the message, a modem that goes away.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/tools/vmodem/VmodemFixture.h"

namespace vmodem_test {
namespace {

class TAnsweringMachineTest : public TDialectTest {
 protected:
  void SetUp() override {
    TDialectTest::SetUp();
    WriteFile("greeting.raw", Greeting(105));  // 3990 bytes
    std::filesystem::create_directory(Path("messages"));
  }

  // A call as the script plays it once the machine is ready: rings with caller ID between them, then
  // what the caller does while the machine records.
  std::string Call(const std::string& WhileRecording) const {
    // WhileRecording comes without a final newline, since one is added here. Call("dtmf 5") ends
    // in "expect VRX", "wait 300", "dtmf 5", "expect ATH": the caller acts only once recording has
    // been asked for, and the pause before it leaves time for data to reach the message, which the
    // tests require to be non-empty.
    return std::string("ring\ncallerid DATE=1217 TIME=1405 NMBR=5551234 NAME=JOHN DOE\nring\nexpect ") +
           GetParam().AnswerCmd + "\nexpect VRX\nwait 300\n" + WhileRecording + "\nexpect ATH\n";
  }
  // The machine is ready for the next call once it has voice mode back.
  std::string ReadyAgain() const { return std::string("expect ") + GetParam().ReadyAgain + "\n"; }

  // Calls is the number of calls after which the machine is to end by itself, so the script must
  // hold at least that many answered calls for an exit status of 0. MoreOptions are joined to the
  // general options, not to those of the answering-machine command.
  TRun Machine(const std::string& Calls, const std::vector<std::string>& MoreOptions = {}) {
    return Vmodem(GetParam(),
                  {"answering-machine", "--greeting", Path("greeting.raw"), "--messages", Path("messages"),
                   "--calls", Calls, "--keep", "raw"},
                  Joined({"--set", "BeepLength=100"}, MoreOptions));
  }

  // The files in the message folder, each with its size.
  std::vector<std::pair<std::string, uintmax_t>> Messages() const {
    // The order of a directory iterator is unspecified, so callers may rely on an entry's position
    // only when there is a single file.
    std::vector<std::pair<std::string, uintmax_t>> messages;
    for (const auto& entry : std::filesystem::directory_iterator(Path("messages")))
      messages.emplace_back(entry.path().filename().string(), entry.file_size());
    return messages;
  }
};

TEST_P(TAnsweringMachineTest, TakesAMessageEndedByADigit) {
  StartSimulator(GetParam(), std::string(GetParam().MachineReady) + Call("dtmf 5"));
  const TRun run = Machine("1");
  ASSERT_EQ(run.Exit, 0) << run.Err;
  for (const char* line :
       {"ring 1 of 2\n", "caller: DATE = 1217\n", "caller: NMBR = 5551234\n", "caller: NAME = JOHN DOE\n",
        "ring 2 of 2\n", "call 1: answered\n", "event: DTMF 5\n", "call 1: ended\n"})
    EXPECT_TRUE(Holds(run.Out, line)) << line << run.Out;
  EXPECT_TRUE(Holds(SimulatorLog(), "play end: 3990 data bytes")) << SimulatorLog();

  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(std::regex_match(messages[0].first, std::regex(R"(message-\d{8}-\d{6}-5551234\.raw)")))
      << messages[0].first;
  EXPECT_GT(messages[0].second, 0u);
  EXPECT_TRUE(Holds(run.Out, "call 1: message " + Path("messages/" + messages[0].first) + ": " +
                                 std::to_string(messages[0].second) + " bytes"))
      << run.Out;
}

TEST_P(TAnsweringMachineTest, ACallerWhoHangsUpLeavesTheMachineReadyForTheNextCall) {
  // ReadyAgain() between the calls holds the second call's first ring back until the machine has
  // finished with the first call.
  StartSimulator(GetParam(),
                 std::string(GetParam().MachineReady) + Call("busy") + ReadyAgain() + Call("silence"));
  const TRun run = Machine("2");
  ASSERT_EQ(run.Exit, 0) << run.Err;
  // Both lines are in one string, so the message must be reported right after the event that ended
  // it.
  EXPECT_TRUE(Holds(run.Out, "event: busy\ncall 1: message ")) << run.Out;
  EXPECT_TRUE(Holds(run.Out, "call 1: the caller hung up\ncall 1: ended\n")) << run.Out;
  EXPECT_TRUE(Holds(run.Out, "event: silence\ncall 2: message ")) << run.Out;
  EXPECT_TRUE(Holds(run.Out, "call 2: ended\n")) << run.Out;
  // Two messages, two names, even within the same second.
  EXPECT_EQ(Messages().size(), 2u);
}

TEST_P(TAnsweringMachineTest, AModemThatGoesAwayEndsTheMachineWithTheMessageKept) {
  // One call is scripted but three are asked for below, so the count cannot end the run; only the
  // loss of the modem can.
  StartSimulator(GetParam(), std::string(GetParam().MachineReady) + Call("hangup"));
  const TRun run = Machine("3", {"--set", "PortTimeOut=1"});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(Holds(run.Err, "answering-machine failed: the modem stopped answering")) << run.Err;
  const auto messages = Messages();
  // What was recorded before the modem went away must still be in the folder, although the run
  // failed.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_GT(messages[0].second, 0u);
}

TEST_P(TAnsweringMachineTest, ACallerNameWithEscapeSequencesIsShownEscaped) {
  // A name that would retitle and clear the terminal, with a byte above ASCII.
  const std::string name = "\x1B]2;owned\x07\x1B[2J\xE9";
  // The script is written out here because Call() has a fixed caller ID.
  StartSimulator(GetParam(), std::string(GetParam().MachineReady) + "\nring\ncallerid NAME=" + name +
                                 "\nring\nexpect " + GetParam().AnswerCmd +
                                 "\nexpect VRX\nwait 300\ndtmf 5\nexpect ATH\n");
  // The higher verbosity puts more on stderr, so the check below covers the diagnostics as well as
  // the normal output.
  const TRun run = Machine("1", {"-vv"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  // The doubled backslashes stand for one backslash each in the output: the byte 0x1B must show as
  // the four characters \x1B.
  EXPECT_TRUE(Holds(run.Out, "caller: NAME = \\x1B]2;owned\\x07\\x1B[2J\\xE9\n")) << run.Out;
  // find_first_of looks for any one of the three bytes, so a single raw one in either stream fails
  // the test.
  for (const std::string* output : {&run.Out, &run.Err})
    EXPECT_EQ(output->find_first_of("\x1B\x07\xE9"), std::string::npos) << *output;
}

TEST_P(TAnsweringMachineTest, LogsEveryCallWithItsCallerIdAndRunsTheMessageProgram) {
  const TDialect& dialect = GetParam();
  // Call 1: formatted caller ID, a digit ends the message. Call 2: the unformatted form, a private
  // number. Then a caller from out of area who gives up after one ring, and call 3 with a name.
  const std::string script =
      std::string(dialect.MachineReady) + Call("dtmf 7") + ReadyAgain() +
      "ring\ncallerid-data 80100108313231383138333004015008015021\nring\nexpect " + dialect.AnswerCmd +
      "\nexpect VRX\nwait 300\nsilence\nexpect ATH\n" + ReadyAgain() +
      "ring\ncallerid NMBR=O\nwait 11000\n"
      "ring\ncallerid-data 801D01083132313831383330020B2B343933303132333435360704414E4E415C\nring\nexpect " +
      dialect.AnswerCmd + "\nexpect VRX\nwait 300\nbusy\nexpect ATH\n";
  StartSimulator(dialect, script);
  WriteFile("on-message", "#!/bin/sh\necho \"$# [$1] [$2] [$3] $CALLER_NUMBER $CALLER_NAME\" >> " +
                              Path("program.out") + "\nexit 3\n");
  std::filesystem::permissions(Path("on-message"), std::filesystem::perms::owner_all);
  // The lists class the calls; this machine still takes a message from everyone.
  ASSERT_EQ(Vmodem({"block", "5551234"}).Exit, 0);
  const TRun run =
      Vmodem(dialect,
             {"answering-machine", "--greeting", Path("greeting.raw"), "--messages", Path("messages"),
              "--calls", "3", "--keep", "raw", "--on-message", Path("on-message")},
             {"--set", "BeepLength=100"});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  EXPECT_TRUE(Holds(run.Out, "call 1: from 5551234, JOHN DOE\n")) << run.Out;
  EXPECT_TRUE(Holds(run.Out, "call 2: from private, private\n")) << run.Out;
  EXPECT_TRUE(Holds(run.Out, "the caller gave up\n")) << run.Out;
  EXPECT_TRUE(Holds(run.Out, "call 3: from +4930123456, ANNA\n")) << run.Out;
  // The program ran after each message with the file, number and name; its failure changed nothing.
  EXPECT_TRUE(Holds(run.Err, "--on-message " + Path("on-message") + ": it exited with status 3")) << run.Err;
  const std::string ran = FileText(Path("program.out"));
  EXPECT_TRUE(std::regex_search(
      ran,
      std::regex(R"(3 \[.*message-\d{8}-\d{6}-5551234\.raw\] \[5551234\] \[JOHN DOE\] 5551234 JOHN DOE\n)")))
      << ran;
  EXPECT_TRUE(std::regex_search(ran, std::regex(R"(message-\d{8}-\d{6}\.raw\] \[private\] \[private\])")))
      << ran;

  // Four calls, oldest first: the one that gave up has no message.
  const TRun calls = Vmodem({"calls"});
  ASSERT_EQ(calls.Exit, 0) << calls.Err;
  const std::regex line(
      R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\t([^\t]*)\t([^\t]*)\t\d+:\d\d\.\d\t([^\t]*)\t([^\t]*)\t([^\t]*)\t([^\t]*)\t\n)");
  std::vector<std::vector<std::string>> rows;
  for (std::sregex_iterator at(calls.Out.begin(), calls.Out.end(), line), end; at != end; ++at)
    rows.push_back({(*at)[1], (*at)[2], (*at)[3].str().starts_with("/") ? "message" : (*at)[3].str(),
                    (*at)[4], (*at)[5], (*at)[6]});
  const std::vector<std::vector<std::string>> expected = {
      {"5551234", "JOHN DOE", "message", "blocked", "5551234", "voicemail"},
      {"private", "private", "message", "private", "", "voicemail"},
      {"out of area", "", "", "private", "", "voicemail"},
      {"+4930123456", "ANNA", "message", "unknown", "", "voicemail"}};
  EXPECT_EQ(rows, expected) << calls.Out;

  const TRun json = Vmodem({"calls", "--json", "--since", "2000-01-01"});
  ASSERT_EQ(json.Exit, 0) << json.Err;
  EXPECT_TRUE(Holds(json.Out,
                    "\"number\": \"5551234\", \"name\": \"JOHN DOE\", \"rings\": 2, \"answered\": true, "
                    "\"digits\": \"7\""))
      << json.Out;
  EXPECT_TRUE(Holds(json.Out, "\"rings\": 1, \"answered\": false")) << json.Out;
  EXPECT_TRUE(Holds(json.Out,
                    "\"class\": \"blocked\", \"matched\": \"5551234\", \"action\": \"voicemail\", "
                    "\"line\": \"\", \"complete\": true"))
      << json.Out;
  EXPECT_EQ(Vmodem({"calls", "--since", "2999-01-01"}).Out, "");
  EXPECT_EQ(Vmodem({"calls", "--since", "2999-01-01T07:59"}).Out, "");
  for (const char* since : {"yesterday", "2026-13-45", "2027-02-29", "2027-01-04T24:00", "2027-01-04T07:59Z"})
    EXPECT_EQ(Vmodem({"calls", "--since", since}).Exit, 2) << since;
}

TEST_P(TAnsweringMachineTest, ARingWhileTheMachineInitialisesIsARing) {
  const TDialect& dialect = GetParam();
  // The script does not begin with MachineReady, because the first ring has to come in the middle
  // of the initialisation. Only one normal ring follows, so the machine reaches "ring 2 of 2" and
  // answers only if it counted the interjected one.
  StartSimulator(dialect, std::string("expect ") + dialect.VoiceModeOn +
                              "\ninterject RING\nwait 500\nring\nexpect " + dialect.AnswerCmd +
                              "\nexpect VRX\nwait 300\ndtmf 1\nexpect ATH\n");
  const TRun run = Machine("1");
  ASSERT_EQ(run.Exit, 0) << run.Err;
  EXPECT_TRUE(Holds(run.Out, "ring 1 of 2\nring 2 of 2\ncall 1: answered\n")) << run.Out;
}

TEST_P(TAnsweringMachineTest, ACallThatRingsWhileTheLastOneEndsKeepsItsOwnCallerId) {
  const TDialect& dialect = GetParam();
  // The second caller's rings and caller ID come right after the hang-up, while the machine still
  // brings voice mode back; then the line drops after the last call.
  const std::string answered =
      std::string("expect ") + dialect.AnswerCmd + "\nexpect VRX\nwait 300\ndtmf 1\n";
  StartSimulator(dialect, std::string(dialect.MachineReady) +
                              "ring\ncallerid NMBR=1111111 NAME=ALICE\nring\n" + answered +
                              "expect ATH\nring\ncallerid NMBR=2222222 NAME=BOB\nring\n" + answered +
                              "expect ATH\nhangup\n");
  const std::string messages = Path("new/messages");  // missing: the machine makes it
  const TRun run = Vmodem(dialect,
                          {"answering-machine", "--greeting", Path("greeting.raw"), "--messages", messages,
                           "--calls", "2", "--keep", "raw"},
                          {"--set", "BeepLength=100"});
  ASSERT_EQ(run.Exit, 0) << run.Err << run.Out;
  EXPECT_EQ(std::filesystem::status(messages).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  const TRun json = Vmodem({"calls", "--json"});
  const std::regex row(R"re("number": "(\d+)", "name": "(\w+)".*"message_file": "([^"]*)")re");
  std::vector<std::string> rows;
  for (std::sregex_iterator at(json.Out.begin(), json.Out.end(), row), end; at != end; ++at)
    rows.push_back((*at)[1].str() + " " + (*at)[2].str() + " " +
                   ((*at)[3].str().find("-" + (*at)[1].str() + ".raw") != std::string::npos
                        ? "own file"
                        : (*at)[3].str()));
  EXPECT_EQ(rows, (std::vector<std::string>{"1111111 ALICE own file", "2222222 BOB own file"})) << json.Out;
}

TEST_P(TAnsweringMachineTest, ABrokenCallLogIsToldAtStartAndItsRowsWaitBesideTheMessages) {
  const TDialect& dialect = GetParam();
  WriteFile("calls.db", std::string(4096, 'x'));
  StartSimulator(dialect, std::string(dialect.MachineReady) + Call("dtmf 1"));
  const TRun broken = Machine("1");
  ASSERT_EQ(broken.Exit, 0) << broken.Err;
  // Told once, for the whole run.
  const std::string told = "the call log " + Path("calls.db") + ": cannot be used";
  EXPECT_TRUE(Holds(broken.Err, told)) << broken.Err;
  EXPECT_EQ(broken.Err.find(told), broken.Err.rfind(told)) << broken.Err;
  EXPECT_EQ(Messages().size(), 2u);  // the message and the journal of its row
  std::filesystem::remove(Path("calls.db"));
  StartSimulator(dialect, std::string(dialect.MachineReady) + Call("dtmf 2"));
  ASSERT_EQ(Machine("1").Exit, 0);
  const TRun calls = Vmodem({"calls"});
  EXPECT_EQ(std::count(calls.Out.begin(), calls.Out.end(), '\n'), 2) << calls.Out;
  EXPECT_EQ(Messages().size(), 2u) << "the journal is gone once its rows are in";
}

// What a caller of the long run does, and what the call log and the message folder must then show.
enum class TCaller {
  Digit,
  Silence,
  HangsUpDuringMessage,
  // Behaves like Silence, but its caller ID has no number, which changes the log row and the file
  // name.
  Private,
  DigitDuringGreeting,
  // The call is answered but ends before recording starts, so its row has answered true and no
  // message file.
  HangsUpDuringGreeting
};

TEST_P(TAnsweringMachineTest, RunsFiftyScriptedCallsUnattended) {
  const TDialect& dialect = GetParam();
  // Played at the line's rate (a quarter of a second of 8-bit data, a second of GSM): a caller's event
  // right after the play starts is heard while it plays.
  WriteFile("greeting.raw", Greeting(52));  // 1976 bytes
  constexpr int kCalls = 50;
  constexpr int kGivesUpBefore = 25;  // one caller gives up after a ring before this call
  constexpr TCaller kKinds[] = {TCaller::Digit,
                                TCaller::Silence,
                                TCaller::HangsUpDuringMessage,
                                TCaller::Private,
                                TCaller::DigitDuringGreeting,
                                TCaller::HangsUpDuringGreeting};
  struct TExpected {
    std::string Number, Name, Digits;
    bool Message;
  };
  std::vector<TExpected> expected;
  std::string script = std::string("expect ") + dialect.VoiceModeOn + "\n";
  for (int i = 1; i <= kCalls; ++i) {
    const TCaller kind = kKinds[i % std::size(kKinds)];
    const std::string number = "55500" + std::to_string(i);
    if (i == kGivesUpBefore) {
      script += "ring\ncallerid NMBR=5559999 NAME=IMPATIENT\nwait 11000\n";
      expected.push_back({"5559999", "IMPATIENT", "", false});
    }
    // The first call's first ring comes while the machine initialises; its caller ID once the machine
    // has switched caller ID on.
    const std::string callerIdOn = std::string(dialect.SimType) == "usr" ? "AT#CID=1" : "AT+VCID=1";
    script += i == 1 ? "interject RING\nexpect " + callerIdOn + "\n" : "ring\n";
    if (kind == TCaller::Private) {
      script += "callerid-data 80100108313231383138333004015008015021\n";
      expected.push_back({"private", "private", "", true});
    } else {
      script += "callerid DATE=1218 TIME=1830 NMBR=" + number + " NAME=CALLER " + std::to_string(i) + "\n";
      expected.push_back({number, "CALLER " + std::to_string(i), "", true});
    }
    script += std::string("ring\nexpect ") + dialect.AnswerCmd + "\n";
    switch (kind) {
      case TCaller::HangsUpDuringGreeting:
        script += "expect VTX\nbusy\n";
        expected.back().Message = false;
        break;
      case TCaller::DigitDuringGreeting:
        script += "expect VTX\ndtmf 9\nexpect VRX\nwait 300\nsilence\n";
        expected.back().Digits = "9";
        break;
      case TCaller::Digit:
        script += "expect VRX\nwait 300\ndtmf 3\n";
        expected.back().Digits = "3";
        break;
      case TCaller::HangsUpDuringMessage:
        script += "expect VRX\nwait 300\nbusy\n";
        break;
      case TCaller::Silence:
      case TCaller::Private:
        script += "expect VRX\nwait 300\nsilence\n";
        break;
    }
    script += "expect ATH\n" + ReadyAgain();
  }
  StartSimulator(dialect, script);
  const auto machine =
      StartVmodem(Joined(Joined(ModemOptions(dialect), {"--set", "BeepLength=100"}),
                         {"answering-machine", "--greeting", Path("greeting.raw"), "--messages",
                          Path("messages"), "--calls", std::to_string(kCalls), "--keep", "raw"}),
                  "machine");
  // About a second a call, and the caller who gives up; far more than that when something hangs.
  ASSERT_EQ(machine->AwaitExit(Milliseconds(300000)), 0) << machine->Err() << machine->Out();

  const TRun calls = Vmodem({"calls", "--json"});
  ASSERT_EQ(calls.Exit, 0) << calls.Err;
  const std::regex row(
      R"re(\{"id": \d+, "started": "[^"]+", "number": "([^"]*)", "name": "([^"]*)", "rings": (\d+), "answered": (\w+), "digits": "([^"]*)", "message_file": "([^"]*)", "message_ms": (\d+))re");
  size_t at = 0;
  int messages = 0;
  for (std::sregex_iterator it(calls.Out.begin(), calls.Out.end(), row), end; it != end; ++it, ++at) {
    ASSERT_LT(at, expected.size()) << calls.Out;
    const TExpected& want = expected[at];
    SCOPED_TRACE("call log row " + std::to_string(at + 1));
    EXPECT_EQ((*it)[1], want.Number);
    EXPECT_EQ((*it)[2], want.Name);
    EXPECT_EQ((*it)[4], want.Number == "5559999" ? "false" : "true");
    EXPECT_EQ((*it)[5], want.Digits);
    const std::string file = (*it)[6];
    EXPECT_EQ(!file.empty(), want.Message) << file;
    if (file.empty()) continue;
    ++messages;
    const std::string digits = want.Number == "private" ? "" : "-" + want.Number;
    EXPECT_TRUE(std::regex_search(file, std::regex("message-\\d{8}-\\d{6}" + digits + "(-\\d+)?\\.raw$")))
        << file;
    EXPECT_GT(FileText(file).size(), 0u) << file;
  }
  EXPECT_EQ(at, expected.size()) << calls.Out;
  EXPECT_EQ(static_cast<int>(Messages().size()), messages);
}

// Every test above runs once for each of these dialects; a new dialect is covered by adding it
// here.
INSTANTIATE_TEST_SUITE_P(CommandSets, TAnsweringMachineTest, ::testing::Values(kIs101, kUsRobotics, kV253),
                         DialectName);

}  // namespace
}  // namespace vmodem_test
