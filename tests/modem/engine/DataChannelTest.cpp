/*
 * Tests the byte and line traffic between the voice modem and its port, with a peer at the other
 * end of a pty. Reading turns the incoming bytes into lines and takes out DLE codes, which go to
 * the driver, and flow control bytes, which are only reported. Reads, writes and flushes tell what
 * passed through On... handlers and through logged messages, and failures also leave their reason
 * in LastError. The later tests check that neither a raising handler, nor the way the bytes are
 * fetched, nor a Wake from another thread changes what is read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "modem/drivers/NoModem.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/CommPort.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/Ticks.h"
#include "tests/modem/DLEDriver.h"
#include "tests/modem/ModemRig.h"

using namespace modem;
using modem::testkit::TDLEDriver;
using modem::testkit::TModemRig;

namespace {

// Rig comes first because the two references below are bound to what it holds.
struct ChannelFixture : ::testing::Test {
  TModemRig Rig;
  TVoiceModem& Modem = Rig.Modem();
  testkit::TPtyPeer& Peer = Rig.Peer();
};

}  // namespace

TEST_F(ChannelFixture, ReadStringSkipsEmptyLinesAndReportsTheLine) {
  std::vector<std::string> lines;
  Modem.OnReadString = [&](classes::TObject*, const std::string& S) { lines.push_back(S); };
  Peer.Send("\r\n\r\nOK\r\n");
  std::string line;
  EXPECT_EQ(Modem.ReadString(line), 0);
  EXPECT_EQ(line, "OK");
  EXPECT_EQ(lines, (std::vector<std::string>{"OK"}));
  EXPECT_TRUE(Rig.HasMessage(5, "Read: OK"));
}

TEST_F(ChannelFixture, ReadStringHandsADLECodeToTheDriverAndKeepsWhatCameBefore) {
  auto* driver = new TDLEDriver(&Modem);
  Modem.SetDriver(driver);
  int lines = 0;
  Modem.OnReadString = [&](classes::TObject*, const std::string&) { ++lines; };
  // The DLE code cuts the line in two. The first call returns at once with "O", the second goes on
  // with "NE". The literal is split so that the b isn't taken into the hexadecimal escape.
  Peer.Send(
      "O\x10"
      "bNE\r\n");
  std::string line;
  EXPECT_EQ(Modem.ReadString(line), 0);
  EXPECT_EQ(line, "O");
  EXPECT_EQ(driver->Codes, "b");
  // A piece ended by a DLE code is no complete line, so OnReadString stays silent. This is checked
  // before the second call, which does finish a line.
  EXPECT_EQ(lines, 0);
  EXPECT_TRUE(Rig.HasMessage(5, "Read: <DLE> <b>"));
  EXPECT_EQ(Modem.ReadString(line), 0);
  EXPECT_EQ(line, "NE");
}

TEST_F(ChannelFixture, FlowControlBytesInALineAreDroppedAndReported) {
  Peer.Send("O\x11K\r\n");
  std::string line;
  EXPECT_EQ(Modem.ReadString(line), 0);
  EXPECT_EQ(line, "OK");
  EXPECT_TRUE(Rig.HasMessage(3, "Unexpected byte \x11 from voice modem"));
}

TEST_F(ChannelFixture, WriteStrSendsTheTextThenTheCarriageReturn) {
  std::vector<int32_t> chunks;
  std::vector<std::string> strings;
  std::string chars;
  Modem.OnWrite = [&](classes::TObject*, const void*, int32_t Count) { chunks.push_back(Count); };
  Modem.OnWriteString = [&](classes::TObject*, const std::string& S) { strings.push_back(S); };
  Modem.OnWriteChar = [&](classes::TObject*, char C) { chars.push_back(C); };
  Peer.Expect("AT\r");
  EXPECT_EQ(Modem.WriteStr("AT"), 0);
  EXPECT_TRUE(Peer.Finished());
  EXPECT_EQ(Peer.Failure(), "");
  // Text and carriage return are two separate writes, of 2 bytes and of 1. The handlers differ
  // accordingly: OnWriteString gets the text without the return, OnWriteChar gets the return
  // alone.
  EXPECT_EQ(chunks, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(strings, (std::vector<std::string>{"AT"}));
  EXPECT_EQ(chars, "\r");
  EXPECT_TRUE(Rig.HasMessage(5, "Write: AT"));
}

TEST_F(ChannelFixture, ReadGivesWhatHasComeAndReportsIt) {
  std::string seen;
  Modem.OnRead = [&](classes::TObject*, const void* Buffer, int32_t Count) {
    seen.assign(static_cast<const char*>(Buffer), static_cast<size_t>(Count));
  };
  Peer.Send("voice");
  ASSERT_TRUE(Peer.Finished());
  char buffer[16] = {};
  std::string got;
  // Read returns what has arrived, which may be less than the buffer and less than the word, so
  // the pieces are collected. Each time the handler must have been given exactly the piece just
  // returned, which is why seen is assigned and not appended to.
  while (got.size() < 5) {
    const int32_t n = Modem.Read(buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    got.append(buffer, static_cast<size_t>(n));
    EXPECT_EQ(seen, std::string(buffer, static_cast<size_t>(n)));
  }
  EXPECT_EQ(got, "voice");
  EXPECT_EQ(Modem.LastError, leNone);
}

TEST_F(ChannelFixture, ASilentModemMakesReadTimeOut) {
  char c = 0;
  EXPECT_EQ(Modem.Read(&c, 1), -1);
  EXPECT_EQ(Modem.LastError, leTimeOut);
  EXPECT_EQ(Rig.MessagesAt(4), (std::vector<std::string>{"TimeOut while reading data from modem"}));
}

TEST_F(ChannelFixture, AClosedPortRefusesReadsAndWrites) {
  Modem.Close();
  char c = 'x';
  EXPECT_LT(Modem.Read(&c, 1), 0);
  EXPECT_EQ(Modem.LastError, lePortRefused);
  EXPECT_EQ(Modem.Write(&c, 1), -1);
  EXPECT_EQ(Modem.LastError, lePortRefused);
  // Compared before the calls below, whose own messages are not part of this list.
  EXPECT_EQ(Rig.MessagesAt(4), (std::vector<std::string>{"Could not read buffer from modem",
                                                         "Could not write buffer to modem"}));
  EXPECT_EQ(Modem.ReadChar(c), -1);
  std::string line;
  EXPECT_EQ(Modem.ReadString(line), -1);
  EXPECT_EQ(Modem.WriteStr("AT"), -1);
}

TEST_F(ChannelFixture, WriteWaitsWhileTheSendBufferIsFull) {
  const std::string data(64 * 1024, 'v');
  int32_t reported = 0;
  // A long write may be reported in several pieces, so only their sum is compared with the 65536
  // bytes sent.
  Modem.OnWrite = [&](classes::TObject*, const void*, int32_t Count) { reported += Count; };
  EXPECT_EQ(Modem.Write(data.data(), static_cast<int32_t>(data.size())), 0);
  EXPECT_EQ(reported, static_cast<int32_t>(data.size()));
  EXPECT_TRUE(Peer.WaitReceived(data.size()));
  EXPECT_EQ(Peer.Received(), data);
}

TEST_F(ChannelFixture, WriteTimesOutWhenTheModemTakesNothing) {
  Peer.SetReading(false);
  const std::string data(256 * 1024, 'v');
  EXPECT_EQ(Modem.Write(data.data(), static_cast<int32_t>(data.size())), -1);
  EXPECT_EQ(Modem.LastError, leTimeOut);
  EXPECT_EQ(Rig.MessagesAt(4), (std::vector<std::string>{"TimeOut while writing buffer to modem"}));
  // The peer still reads nothing here, so success shows that an empty write doesn't wait for room.
  EXPECT_EQ(Modem.Write(data.data(), 0), 0);  // nothing to send succeeds at once
}

TEST_F(ChannelFixture, FlushDrainsLinesAndLogsTheUnfinishedRest) {
  std::vector<std::string> lines;
  std::string chars;
  Modem.OnFlushString = [&](classes::TObject*, const std::string& S) { lines.push_back(S); };
  Modem.OnFlushChar = [&](classes::TObject*, char C) { chars.push_back(C); };
  Peer.Send("RING\r\nRI");
  EXPECT_EQ(Modem.Flush(300), 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"RING"}));
  // OnFlushChar sees each byte, line ends included, while OnFlushString gets finished lines only.
  // The rest, "RI", appears in the log but not in lines.
  EXPECT_EQ(chars, "RING\r\nRI");
  EXPECT_EQ(Rig.MessagesAt(5), (std::vector<std::string>{"Flush: RING", "Flush: RI"}));
}

TEST_F(ChannelFixture, FlushWithoutLimitEndsWhenTheModemIsQuiet) {
  EXPECT_EQ(Modem.Flush(), 0);
  Peer.Send("OK\r\n");
  ASSERT_TRUE(Peer.Finished());
  // Flush without a limit returns at once when nothing is pending, so the test first waits, for
  // 500 rounds of 2 ms, until the bytes have reached the port.
  for (int i = 0; i < 500 && !Modem.Port()->InputPending(); ++i) rtl::Sleep(2);
  EXPECT_EQ(Modem.Flush(), 0);
  EXPECT_TRUE(Rig.HasMessage(5, "Flush: OK"));
  EXPECT_FALSE(Modem.Port()->InputPending());
}

TEST_F(ChannelFixture, AHandlerThatRaisesDoesNotChangeTheResult) {
  Modem.OnReadChar = [](classes::TObject*, char) { throw rtl::Exception("char handler"); };
  Peer.Send("A");
  char c = 0;
  EXPECT_EQ(Modem.ReadChar(c), 0);
  EXPECT_EQ(c, 'A');
  // The exception is caught and logged under the name of the method that called the handler; the
  // character read stays valid.
  EXPECT_EQ(Rig.MessagesAt(4), (std::vector<std::string>{"ReadChar: char handler"}));
}

// While nothing watches the characters one by one, ReadString takes them in runs; with a watcher each
// goes alone. Both must read the same lines, pass the same codes on and report the same bytes.
TEST_F(ChannelFixture, ReadStringReadsTheSameInRunsAsCharacterByCharacter) {
  auto* driver = new TDLEDriver(&Modem);
  Modem.SetDriver(driver);
  const std::string overlong(TVoiceModem::kMaxAnswerLength + 700, 'x');  // across the port's takes too
  // Each part tries one rule: empty lines are skipped, single carriage returns dropped (A, CR, B
  // gives AB), XON and XOFF taken out, the control byte 0x01 kept, and the DLE code ends a piece
  // early. The overlong line has to come back as two.
  const std::string sent =
      "\r\nOK\r\nA\rB\r\r\nO\x11K\x13\r\nx\x01y\r\nO\x10"
      "bNE\r\n" +
      overlong + "\r\nEND\r\n";
  const auto readAll = [&](bool Watched) {
    std::string chars;
    // Whether OnReadChar is set decides between runs and single characters, so a handler left from
    // an earlier pass must be removed first.
    Modem.OnReadChar = nullptr;
    if (Watched) Modem.OnReadChar = [&](classes::TObject*, char C) { chars.push_back(C); };
    driver->Codes.clear();
    Rig.ClearMessages();
    Peer.Send(sent);
    std::vector<std::string> lines;
    std::string line;
    // The limit of 20 lines ends the loop even if END never arrives as a line of its own.
    while (lines.size() < 20 && (lines.empty() || lines.back() != "END")) {
      if (Modem.ReadString(line) != 0) break;
      lines.push_back(line);
    }
    if (Watched) {
      // The watcher sees the raw stream: dropped bytes, line ends and the DLE code are in it too.
      EXPECT_EQ(chars, sent);
    }
    return std::pair(lines, driver->Codes + "|" + std::to_string(Rig.MessagesAt(3).size()));
  };
  const auto inRuns = readAll(false);
  EXPECT_EQ(inRuns.first, (std::vector<std::string>{"OK", "AB", "OK", "x\x01y", "O", "NE",
                                                    std::string(TVoiceModem::kMaxAnswerLength, 'x'),
                                                    std::string(700, 'x'), "END"}));
  EXPECT_EQ(inRuns.second, "b|2");  // the DLE code; XON and XOFF reported
  EXPECT_EQ(readAll(true), inRuns);
}

// A Wake from another thread, whenever it comes (in the middle of a run too), gets its Yield there; the
// lines stay whole.
TEST_F(ChannelFixture, ALineReadWhileAnotherThreadWakesTheModemArrivesWhole) {
  std::string sent;
  // The lines are 100 to 139 characters long and differ in length and letter, so a lost, doubled
  // or misplaced byte shows in the comparison.
  for (int i = 0; i < 40; ++i) sent += std::string(100 + i, static_cast<char>('a' + i % 26)) + "\r\n";
  std::atomic<bool> reading = true;
  std::thread waker([&] {
    while (reading) {
      Modem.Wake();
      std::this_thread::yield();
    }
  });
  Peer.Send(sent);
  std::string got;
  std::string line;
  // A failed read ends the loop instead of leaving the test, because the thread must be joined
  // before its std::thread is destroyed. ReadString strips the line ends, so they are put back for
  // the comparison.
  for (int i = 0; i < 40 && Modem.ReadString(line) == 0; ++i) got += line + "\r\n";
  reading = false;
  waker.join();
  EXPECT_EQ(got, sent);
}
