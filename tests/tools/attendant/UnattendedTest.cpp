// About 150 mixed calls on one line, unattended, for each command set: the call log, the actions and
// the message files must be what the script did.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tools/attendant/AttendantFixture.h"

namespace attendant_test {
namespace {

using calls::TCallAction;
using calls::TCallClass;

enum class TCaller { Allowed, Blocked, NameBlocked, LeavesMessage, HangsUpInMessage, Screened, NotScreened };

// The row the call log should hold for one scripted call. It is added in the same switch case as
// the script text, so the two lists stay in step by position.
struct TExpected {
  std::string Number;
  TCallClass Class;
  TCallAction Action;
  bool Answered;
  bool Message;
};

class TUnattendedTest : public TAttendantTest, public ::testing::WithParamInterface<TDialect> {};

TEST_P(TUnattendedTest, TakesAHundredAndFiftyMixedCalls) {
  const TDialect& dialect = GetParam();
  // The lists must exist before the attendant takes its first call. The allowed 5550001 lies
  // outside the generated numbers, 5551000 to 5551149, so no other caller is let through by
  // accident.
  ASSERT_EQ(Vmodem({"block", "+1900*", "block", "*SPAM*", "allow", "5550001"}), 0);
  WriteConfig(Config({{"home", dialect}}));
  constexpr int kCalls = 150;
  // The mix repeats every nine calls. In 150 calls that makes 16 full rounds and six calls more,
  // so 50 callers leave a message, 17 hang up during one and 17 pass the screening: 84 messages in
  // all.
  constexpr TCaller kKinds[] = {TCaller::LeavesMessage, TCaller::Blocked,          TCaller::Screened,
                                TCaller::LeavesMessage, TCaller::HangsUpInMessage, TCaller::NameBlocked,
                                TCaller::NotScreened,   TCaller::LeavesMessage,    TCaller::Allowed};
  std::string script = dialect.MachineReady;
  std::vector<TExpected> expected;
  for (int i = 0; i < kCalls; ++i) {
    const std::string number = "555" + std::to_string(1000 + i);
    const std::string answered = std::string("expect ") + dialect.AnswerCmd + "\n";
    const std::string ready = std::string("expect ") + dialect.ReadyAgain + "\n";
    switch (kKinds[i % std::size(kKinds)]) {
      case TCaller::Allowed:
        script += RingCall("5550001");
        expected.push_back({"5550001", TCallClass::Allowed, TCallAction::Ring, false, false});
        break;
      case TCaller::Blocked:
        script += HangUpCall(dialect, "+1900" + number);
        expected.push_back({"+1900" + number, TCallClass::Blocked, TCallAction::HangUp, true, false});
        break;
      case TCaller::NameBlocked:
        // The number matches no rule here; the block must come from the name, which fits *SPAM*.
        // The shorter limit covers the answer and the hang-up, and is raised again before the wait
        // for the modem to be ready.
        script += "ring\ncallerid NMBR=" + number + " NAME=TELE SPAM\ntimeout 2500\n" + answered +
                  "expect ATH\ntimeout 10000\n" + ready;
        expected.push_back({number, TCallClass::Blocked, TCallAction::HangUp, true, false});
        break;
      case TCaller::LeavesMessage:
        script += VoicemailCall(dialect, number);
        expected.push_back({number, TCallClass::Unknown, TCallAction::Voicemail, true, true});
        break;
      case TCaller::HangsUpInMessage:
        // The caller goes away 150 ms into the recording. What was recorded up to then is still
        // kept, so a message is expected as for a caller who finishes.
        script += Ring(number) + "ring\n" + answered + "expect VRX\nwait 150\nbusy\nexpect ATH\n" + ready;
        expected.push_back({number, TCallClass::Unknown, TCallAction::Voicemail, true, true});
        break;
      case TCaller::Screened:
        // A caller ID of "P" is logged with the number "private", so these calls can't be told
        // apart by number, just by their place in the log.
        script += ScreenCall(dialect, "P", true);
        expected.push_back({"private", TCallClass::Private, TCallAction::Screen, true, true});
        break;
      case TCaller::NotScreened:
        // The call is answered to play the prompt, but a caller who fails the screening leaves no
        // file.
        script += ScreenCall(dialect, "P", false);
        expected.push_back({"private", TCallClass::Private, TCallAction::Screen, true, false});
        break;
    }
  }
  StartSimulator("home", dialect, script + "end\n");
  StartAttendant();
  // About a second a call; far more than that when something hangs.
  ASSERT_EQ(Simulator("home").AwaitExit(std::chrono::milliseconds(400000)), 0) << SimulatorLog("home");
  // The simulator's exit says that the script is done, not that the attendant has written its last
  // row, so the log is awaited separately.
  ASSERT_TRUE(AwaitCalls(expected.size()));
  const std::vector<calls::TCallRecord> calls = CallLog();
  // AwaitCalls is given a target to reach; this check also catches surplus rows, and it must hold
  // before rows are paired with expectations by index.
  ASSERT_EQ(calls.size(), expected.size());
  size_t messages = 0;
  for (size_t i = 0; i < calls.size(); ++i) {
    const calls::TCallRecord& call = calls[i];
    const TExpected& want = expected[i];
    SCOPED_TRACE("call " + std::to_string(i + 1) + " from " + want.Number);
    EXPECT_EQ(call.Number, want.Number);
    EXPECT_EQ(call.Class, want.Class);
    EXPECT_EQ(call.Action, want.Action);
    EXPECT_EQ(call.Answered, want.Answered);
    EXPECT_TRUE(call.Complete);
    EXPECT_EQ(call.Line, "home");
    std::error_code error;
    EXPECT_EQ(!call.MessageFile.empty() && std::filesystem::file_size(call.MessageFile, error) > 0,
              want.Message)
        << call.MessageFile;
    // The file name ends in the caller's number, which ties the recording to its own call and not
    // to a neighbour's.
    if (want.Message && want.Number != "private") {
      EXPECT_NE(call.MessageFile.find("-" + want.Number + ".raw"), std::string::npos) << call.MessageFile;
    }
    messages += call.MessageFile.empty() ? 0 : 1;
  }
  // No file without its row, no row without its file.
  size_t files = 0;
  // Counts recordings on disk independently of the log. One left behind by a call that logged no
  // file makes this exceed the count from the rows.
  for (const auto& entry : std::filesystem::directory_iterator(Path("messages-home")))
    files += entry.path().extension() == ".raw" ? 1 : 0;
  EXPECT_EQ(files, messages);
}

// The dialect's name becomes part of the test's name, so it must be unique and consist of letters,
// digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(CommandSets, TUnattendedTest,
                         ::testing::Values(vmodem_test::kIs101, vmodem_test::kUsRobotics, vmodem_test::kV253),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace attendant_test
