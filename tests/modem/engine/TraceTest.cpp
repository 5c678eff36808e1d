/*
 * Checks how the modem gathers single characters, sent or received, into whole trace lines tagged
 * with their direction. Most tests feed Trace directly through the fixture and compare the pairs
 * its handler collected in Lines; the last one sends a command through a port. A line may stay
 * open until a later character closes it, so the order of the Send and Recv calls is part of each
 * case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemLogFile.h"
#include "modem/support/ModemProfile.h"
#include "tests/modem/ModemRig.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

using namespace modem;

namespace {

using TLine = std::pair<std::string, std::string>;  // action, line

struct TraceFixture : ::testing::Test {
  TraceFixture() {
    // Lines keeps the finished lines in the order they close. Characters of a line that is still
    // open do not show up here.
    Modem->OnTrace = [this](classes::TObject*, const std::string& Action, const std::string& Line) {
      Lines.emplace_back(Action, Line);
    };
  }
  // Trace takes one character per call and does the gathering itself, so a text split over several
  // Send calls acts like one call.
  void Send(std::string_view Bytes) {
    for (char c : Bytes) Modem->Trace("Send", c);
  }
  void Recv(std::string_view Bytes) {
    for (char c : Bytes) Modem->Trace("Recv", c);
  }

  classes::TOwned<TVoiceModem> Modem = classes::MakeOwned<TVoiceModem>(nullptr);
  std::vector<TLine> Lines;
};

}  // namespace

TEST_F(TraceFixture, ACommandAndItsEchoedAnswerMakeThreeLines) {
  Send("AT\r");
  // The sent line ended in a bare CR, and it is the first character of the echo that closes it.
  // The CR CR LF after the echo gives one Recv line and no empty one.
  Recv("AT\r\r\nOK\r\n");
  EXPECT_EQ(Lines, (std::vector<TLine>{{"Send", "AT"}, {"Recv", "AT"}, {"Recv", "OK"}}));
}

TEST_F(TraceFixture, LineEndsFollowTheDirection) {
  Recv("\r\n");  // nothing traced yet: the line feed does not end the line, the next character does
  EXPECT_TRUE(Lines.empty());
  Recv("A\nB");  // a lone line feed is shown
  // The A closes the line that CR LF had left open. Its pair has neither action nor text, although
  // the characters came through Recv.
  EXPECT_EQ(Lines, (std::vector<TLine>{{"", ""}}));
  Recv("\r");
  Send("\n");  // a CR, then an LF of the other direction: the line stays open
  EXPECT_EQ(Lines.size(), 1u);
  Send("C\r\n");
  // The C closes the waiting Recv line, where #10 is the line feed shown by its decimal code. The
  // CR LF that follows closes the C line at once.
  EXPECT_EQ(Lines, (std::vector<TLine>{{"", ""}, {"Recv", "A#10B"}, {"Send", "C"}}));
  Send("\r\n");  // an empty line of the same direction
  EXPECT_EQ(Lines.back(), (TLine{"Send", ""}));
}

TEST_F(TraceFixture, ControlCharactersShowAsTheirCodes) {
  // The length of 8 is needed because the text holds a zero byte, which would otherwise end it.
  // The literal is split after \x10 because the b would be read as another hex digit. Byte 0x10
  // shows as #16, while 0xC8 passes unchanged.
  Recv(
      std::string("\x10"
                  "b\x03\x00\xC8!\r\n",
                  8));
  EXPECT_EQ(Lines, (std::vector<TLine>{{"Recv", std::string("#16b#3#0\xC8!")}}));
}

TEST_F(TraceFixture, NoLineIsGatheredWhileNobodyTakesTheTrace) {
  // With no handler and no trace file the characters are dropped, so the next line does not begin
  // with them.
  const TModemTraceEvent handler = std::exchange(Modem->OnTrace, nullptr);
  Recv("lost");
  Modem->OnTrace = handler;
  Recv("kept\r\n!");
  EXPECT_EQ(Lines, (std::vector<TLine>{{"Recv", "kept"}}));
}

TEST_F(TraceFixture, LinesReachTheTraceFileWithLogging) {
  const testsupport::TTempDir dir("vm-trace");
  const auto path = dir / "trace.log";
  auto* trace = new TModemLogFile(Modem.get());
  trace->SetFileName(path.string());
  Modem->SetTraceFile(trace);
  Send("ATZ\r\n");
  Modem->Profile()->ModemLogging = true;
  Recv("OK\r\n");
  // The modem owns the trace file object, so both are gone before the comparison. ATZ is absent
  // because logging was still off when its line closed.
  Modem.reset();
  EXPECT_EQ(testsupport::FileText(path), "OK\r\n");
}

TEST_F(TraceFixture, ATraceHandlerThatRaisesIsReported) {
  std::vector<std::string> reports;
  Modem->OnDebugMsg = [&](classes::TObject*, int32_t, const std::string& S) { reports.push_back(S); };
  Modem->OnTrace = [](classes::TObject*, const std::string&, const std::string&) {
    throw rtl::Exception("trace full");
  };
  Send("AT\r\n");
  // The exception does not leave Send; its text comes out as a debug message with the prefix of
  // the failing report.
  EXPECT_EQ(reports, (std::vector<std::string>{"Trace: trace full"}));
}

TEST(TraceThroughThePort, CommandAndAnswerAreTraced) {
  testkit::TModemRig rig;
  std::vector<TLine> lines;
  rig.Modem().OnTrace = [&](classes::TObject*, const std::string& Action, const std::string& Line) {
    lines.emplace_back(Action, Line);
  };
  rig.Modem().Profile()->CommandEcho = true;
  rig.Peer().Answer("AT\r", "AT\r\r\nOK\r\n");
  EXPECT_EQ(rig.Modem().Command("AT", "OK"), 0x1000);
  EXPECT_EQ(lines, (std::vector<TLine>{{"Send", "AT"}, {"Recv", "AT"}, {"Recv", "OK"}}));
}
