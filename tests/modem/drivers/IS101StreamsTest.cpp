/*
 * Runs the IS101 driver's voice streams against a scripted peer that plays the modem at the other
 * end of the port. A play or recording starts with AT commands, moves its data through PlayStream
 * or RecordStream, and closes with the matching stop call, which waits for the modem's OK. The
 * tests check the DLE framing on the wire, the chunk sizes, the progress values and the ways a
 * stream can end: data used up, time limit, stop request, modem event or lost line. The peer's
 * answers have to be scripted before the driver call that waits for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modem/drivers/IS101.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/CommPort.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Ticks.h"
#include "tests/modem/drivers/DriverRig.h"
#include "tests/support/Eventually.h"

using namespace modem;
using modem::testkit::TDriverRig;
using modem::testkit::TSeenEvent;

namespace {

rtl::TMemoryStream StreamOf(const std::string& Bytes) {
  return rtl::TMemoryStream(std::vector<uint8_t>(Bytes.begin(), Bytes.end()));
}

// Compares recordings as text. The length comes from the stream, so NUL bytes would be kept.
std::string BytesOf(const rtl::TMemoryStream& Stream) {
  return std::string(Stream.Bytes().begin(), Stream.Bytes().end());
}

// Voice data without end, at most a byte a millisecond or so, so that a time limit ends the play.
class TEndlessStream : public rtl::TStream {
 public:
  // Hands over one byte however many are asked for, and sleeps on every 64th call. An 800 byte
  // chunk therefore takes 12 or 13 sleeps, which keeps the play going until its limit without
  // spinning.
  int32_t Read(void* Buffer, int32_t Count) override {
    if (Count <= 0) return 0;
    if (++read_ % 64 == 0) rtl::Sleep(1);
    static_cast<uint8_t*>(Buffer)[0] = 0x55;
    return 1;
  }
  int32_t Write(const void*, int32_t) override { return 0; }
  int64_t Seek(int64_t, rtl::TSeekOrigin) override { return read_; }
  // A size far beyond what one second of play can read, so the data cannot run out before the time
  // limit.
  int64_t Size() override { return 1 << 30; }

 private:
  int64_t read_ = 0;
};

struct IS101Streams : ::testing::Test {
  TDriverRig<TIS101> Rig;
  TVoiceModem& Modem = Rig.Modem();
  TIS101& Driver = Rig.Driver();
  modem::testkit::TPtyPeer& Peer = Rig.Peer();
  std::vector<int32_t> Progress;

  IS101Streams() {
    // Collects what the driver reports: a percentage of the source while playing, a count of bytes
    // while recording.
    Modem.OnProgress = [this](classes::TObject*, int32_t Done) { Progress.push_back(Done); };
  }

  std::vector<std::string> Markers() {
    std::vector<std::string> markers;
    // Level 5 also carries lines such as "Read: <DLE> <b>". Keeping those that begin with "<"
    // leaves the stream markers alone.
    for (const std::string& m : Rig.MessagesAt(5))
      if (m.starts_with("<")) markers.push_back(m);
    return markers;
  }

  void StartPlaying() {
    Peer.Answer("AT+FLO=2\r", "OK\r\n");
    Peer.Answer("AT+VTX\r", "CONNECT\r\n");
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(Driver.StartPlayStream(), 0);
  }

  void StartRecording() {
    Peer.Answer("AT+FLO=2\r", "OK\r\n");
    Peer.Answer("AT+VRX\r", "CONNECT\r\n");
    ASSERT_EQ(Driver.StartRecordStream(), 0);
  }
};

}  // namespace

TEST_F(IS101Streams, PlayingDoublesDLEAndEndsWithDLEETX) {
  StartPlaying();
  rtl::TMemoryStream data = StreamOf("\x01\x10\x02");
  // The DLE inside the data has to go out twice, or the modem would take it and the next byte for
  // a command. The marker below counts the 4 bytes sent, not the 3 read.
  Peer.Expect("\x01\x10\x10\x02");
  EXPECT_EQ(Driver.PlayStream(data, 8000 * 8), 0);
  // The modem is idle again as soon as PlayStream returns, before StopPlayStream ends the voice
  // mode.
  EXPECT_EQ(Rig.States(), (std::vector<int32_t>{stPlaying, stIdle}));
  Peer.Answer("\x10\x03", "OK\r\n");
  EXPECT_EQ(Driver.StopPlayStream(), 0);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
  EXPECT_EQ(Markers(),
            (std::vector<std::string>{"<START PLAYING>", "<VOICE DATA 4 bytes>", "<STOP PLAYING>"}));
  EXPECT_EQ(Progress, (std::vector<int32_t>{100}));
}

// The first refusal ends the start before AT+VTX is sent, and the next attempt begins again with
// AT+FLO=2.
TEST_F(IS101Streams, StartingFailsWhenTheModemRefuses) {
  Peer.Answer("AT+FLO=2\r", "ERROR\r\n");
  EXPECT_EQ(Driver.StartPlayStream(), -1);
  Peer.Answer("AT+FLO=2\r", "OK\r\n");
  Peer.Answer("AT+VTX\r", "ERROR\r\n");
  EXPECT_EQ(Driver.StartPlayStream(), -1);
  // Recording takes only the first alternative of its answer.
  Driver.StartRecAnsw = "VCON|CONNECT";
  Peer.Answer("AT+FLO=2\r", "OK\r\n");
  Peer.Answer("AT+VRX\r", "CONNECT\r\n");
  EXPECT_EQ(Driver.StartRecordStream(), -1);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
}

// A chunk is BitRate / 8 / 10 bytes, so 64000 gives 800, and 1000000 would give 12500 but is held
// to 1024. Progress is the rounded share of source bytes, without the doubles: in the last case
// the first chunk takes 10 of 11 bytes, which gives 91, although 11 bytes go out.
TEST_F(IS101Streams, ChunksAreATenthOfASecondAndAtMost1024Bytes) {
  struct Case {
    int32_t BitRate;
    std::string Data;
    std::vector<std::string> Chunks;
    std::vector<int32_t> Progress;
  } cases[] = {
      {8000 * 8,
       std::string(2000, 'a'),
       {"<VOICE DATA 800 bytes>", "<VOICE DATA 800 bytes>", "<VOICE DATA 400 bytes>"},
       {40, 80, 100}},
      {8 * 10 * 1024,
       std::string(1100, 'b'),
       {"<VOICE DATA 1024 bytes>", "<VOICE DATA 76 bytes>"},
       {93, 100}},
      {1000000, std::string(1024, 'c'), {"<VOICE DATA 1024 bytes>"}, {100}},
      // A DLE at the end of a chunk goes out with its double in the same chunk.
      {800, std::string(9, 'd') + "\x10" + "e", {"<VOICE DATA 11 bytes>", "<VOICE DATA 1 bytes>"}, {91, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.BitRate);
    Rig.Rig().ClearMessages();
    Progress.clear();
    rtl::TMemoryStream data = StreamOf(c.Data);
    // The peer's received text grows over all cases, so each case waits for its own bytes on top
    // of this length.
    const size_t before = Peer.Received().size();
    EXPECT_EQ(Driver.PlayStream(data, c.BitRate), 0);
    std::vector<std::string> chunks = Markers();
    chunks.erase(chunks.begin());  // <START PLAYING>
    EXPECT_EQ(chunks, c.Chunks);
    EXPECT_EQ(Progress, c.Progress);
    size_t doubled = c.Data.size();
    for (const char b : c.Data) doubled += b == 0x10;
    EXPECT_TRUE(Peer.WaitReceived(before + doubled));
  }
}

TEST_F(IS101Streams, APlayStoppedByItsTimeLimitInterruptsTheModem) {
  // The limit is in seconds and is set before the play starts.
  Rig.Profile().PlayMaxLen = 1;
  StartPlaying();
  const size_t commands = Peer.Received().size();
  TEndlessStream data;
  const uint32_t start = rtl::GetTickCount();
  EXPECT_EQ(Driver.PlayStream(data, 8000 * 8), 0x4D00);
  EXPECT_GE(rtl::TicksSince(start), 1000u);
  EXPECT_TRUE(Driver.PlayStopped());
  // The event is still in the queue because the stop ended the play before the event was handed to
  // a handler.
  EXPECT_EQ(Rig.TakeQueued(), (std::vector<TSeenEvent>{{evTimeLimit, 0}}));

  // The modem answers once the interrupt has come through.
  const std::string interrupt("\x00\x10\x18\x10\x03", 5);
  // Keeps the OK to a single send, as the handler may run again while the received text still ends
  // with the interrupt.
  bool answered = false;
  Rig.OnYield = [&] {
    const std::string got = Peer.Received();
    if (!answered && got.ends_with(interrupt)) {
      answered = true;
      Peer.Send("OK\r\n");
    }
  };
  EXPECT_EQ(Driver.StopPlayStream(), 0);
  EXPECT_TRUE(answered);
  // What went out before the interrupt is voice data only; what was not sent yet was dropped.
  const std::string got = Peer.Received();
  // Cuts out what lies between the start commands and the five interrupt bytes.
  const std::string played = got.substr(commands, got.size() - commands - interrupt.size());
  EXPECT_EQ(played, std::string(played.size(), 0x55));
  EXPECT_EQ(Markers().back(), "<INTERRUPT PLAYING>");
}

TEST_F(IS101Streams, AStopRequestFromAHandlerEndsThePlay) {
  StartPlaying();
  rtl::TMemoryStream data = StreamOf(std::string(5000, 'x'));
  Rig.OnYield = [&] {
    if (data.Position() >= 1000) Modem.Stop();
  };
  EXPECT_EQ(Driver.PlayStream(data, 8000 * 8), 0x4D00);
  // The stream is read a chunk (800 bytes) at a time; the stop comes while the second one is being
  // filled and is seen before it goes out.
  EXPECT_EQ(data.Position(), 1600);
}

TEST_F(IS101Streams, PlayingPassesTheModemsDLECodesOn) {
  StartPlaying();
  // The literal is split because a hex escape takes in every hex digit after it, and 'b' is one.
  Peer.Send(
      "z\x10"
      "b");
  ASSERT_TRUE(Peer.Finished());
  // The code must be waiting at the port before the play begins, or the 10000 bytes might go out
  // first and the play end with 0.
  ASSERT_TRUE(testsupport::Eventually([&] { return Modem.Port()->InputPending(); }))
      << "the DLE code did not reach the port";
  rtl::TMemoryStream data = StreamOf(std::string(10000, 'x'));
  // The busy tone stops playing through the modem's default event handling.
  EXPECT_EQ(Driver.PlayStream(data, 8000 * 8), 0x4D00);
  EXPECT_EQ(Rig.Events(), (std::vector<TSeenEvent>{{evBusy, 0}}));
  EXPECT_TRUE(Rig.HasMessage(3, "Unexpected byte z from voice modem"));
  EXPECT_TRUE(Rig.HasMessage(5, "Read: <DLE> <b>"));
}

TEST_F(IS101Streams, RecordingRemovesTheFraming) {
  StartRecording();
  // DLE DLE stands for one DLE in the data, DLE 0x1A for two, and DLE ETX ends it, so 8 bytes on
  // the wire leave 5 in the recording.
  Peer.Send(std::string("\x41\x10\x10\x42\x10\x1A\x10\x03", 8));
  rtl::TMemoryStream recording;
  // A recording ended by the modem's own DLE ETX also returns 0x4D00.
  EXPECT_EQ(Driver.RecordStream(recording, 8000 * 8), 0x4D00);
  EXPECT_EQ(BytesOf(recording), "\x41\x10\x42\x10\x10");
  EXPECT_EQ(Rig.States(), (std::vector<int32_t>{stRecording, stIdle}));
  Peer.Send("OK\r\n");
  EXPECT_EQ(Driver.StopRecordStream(), 0);
  EXPECT_EQ(Markers(),
            (std::vector<std::string>{"<START RECORDING>", "<VOICE DATA 5 bytes>", "<DLE> <ETX>"}));
  EXPECT_EQ(Progress, (std::vector<int32_t>{5}));
}

TEST_F(IS101Streams, RecordingWritesAChunkATenthOfASecond) {
  StartRecording();
  Peer.Send(std::string(250, 'r') + "\x10\x03");
  rtl::TMemoryStream recording;
  EXPECT_EQ(Driver.RecordStream(recording, 8000 * 8), 0x4D00);  // the BitRate here is the chunk's only
  EXPECT_EQ(recording.Size(), 250);
  EXPECT_EQ(Progress, (std::vector<int32_t>{250}));

  // Cleared so that the count below covers the second recording alone. Its 800 bits a second make
  // chunks of 10 bytes, against 800 bytes before, where all 250 came out in one write.
  Progress.clear();
  Peer.Send(std::string(250, 'r') + "\x10\x03");
  rtl::TMemoryStream small;
  EXPECT_EQ(Driver.RecordStream(small, 800), 0x4D00);
  EXPECT_EQ(small.Size(), 250);
  EXPECT_EQ(Progress.size(), 26u);  // 25 chunks of 10 bytes, then the end
  EXPECT_EQ(Progress.back(), 250);
}

TEST_F(IS101Streams, DTMFDuringRecordingIsAnEventAndNoData) {
  StartRecording();
  Peer.Send(
      "\x41\x10"
      "5\x42\x10\x03");
  rtl::TMemoryStream recording;
  EXPECT_EQ(Driver.RecordStream(recording, 8000 * 8), 0x4D00);
  EXPECT_EQ(BytesOf(recording), "AB");
  EXPECT_EQ(Rig.Events(), (std::vector<TSeenEvent>{{evDTMF, '5'}}));
}

TEST_F(IS101Streams, SilenceDuringRecordingSendsTheStopCommand) {
  StartRecording();
  Peer.Send("\x41\x10s");
  // The peer holds back the rest until the stop command arrives, which shows that the silence
  // event caused it. The OK sent along with the end is left for StopRecordStream.
  Peer.Expect("\x10!");
  Peer.Send("\x42\x10\x03OK\r\n");
  rtl::TMemoryStream recording;
  EXPECT_EQ(Driver.RecordStream(recording, 8000 * 8), 0x4D00);
  EXPECT_TRUE(Driver.RecordStopped());
  EXPECT_EQ(BytesOf(recording), "AB");  // what came before the modem's end is kept
  EXPECT_EQ(Rig.Events(), (std::vector<TSeenEvent>{{evSilence, 0}}));
  EXPECT_EQ(Driver.StopRecordStream(), 0);
  EXPECT_TRUE(Rig.PeerDone()) << Peer.Failure();
  EXPECT_EQ(Markers(), (std::vector<std::string>{"<START RECORDING>", "<STOP RECORDING>",
                                                 "<VOICE DATA 2 bytes>", "<DLE> <ETX>"}));
}

TEST_F(IS101Streams, RecordingStopsAtItsTimeLimitOnce) {
  Rig.Profile().RecMaxLen = 1;
  StartRecording();
  // The modem keeps sending voice data until the stop command comes, then ends the data.
  bool ended = false;
  uint32_t lastSent = rtl::GetTickCount();
  Rig.OnYield = [&] {
    // After the end has been sent, any further voice byte would be stray input.
    if (ended) return;
    if (Peer.Received().ends_with("\x10!")) {
      ended = true;
      Peer.Send("\x10\x03");
    } else if (rtl::TicksSince(lastSent) >= 20) {
      lastSent = rtl::GetTickCount();
      Peer.Send("v");
    }
  };
  rtl::TMemoryStream recording;
  EXPECT_EQ(Driver.RecordStream(recording, 8000 * 8), 0x4D00);
  EXPECT_TRUE(ended);
  // The recording runs on past its limit until the modem ends the data, yet the limit is reported
  // once.
  EXPECT_EQ(Rig.Events(), (std::vector<TSeenEvent>{{evTimeLimit, 0}}));
  EXPECT_EQ(Peer.Received().find("\x10!"), Peer.Received().size() - 2);  // sent once
  EXPECT_EQ(BytesOf(recording), std::string(recording.Bytes().size(), 'v'));
}

TEST_F(IS101Streams, ARecordingCutOffByAVanishedModemKeepsWhatArrived) {
  StartRecording();
  Peer.Send("abc");
  // The line goes away once the three bytes have been taken.
  int32_t taken = 0;
  // Set after StartRecording, so the answers to the start commands are not counted and exactly
  // three bytes lead to the hang-up.
  Modem.OnRead = [&](classes::TObject*, const void*, int32_t Count) { taken += Count; };
  Rig.OnYield = [&] {
    if (taken == 3) {
      taken = -1;
      Peer.HangUp();
    }
  };
  rtl::TMemoryStream recording;
  // A lost line gives -1 instead of 0x4D00. The three bytes are far short of a full chunk of 800,
  // so they are in the stream only because the rest is written out on failure too.
  EXPECT_EQ(Driver.RecordStream(recording, 8000 * 8), -1);
  EXPECT_EQ(BytesOf(recording), "abc");
  EXPECT_EQ(Modem.State(), stIdle);
}

TEST_F(IS101Streams, StopRecordingSendsItsCommandAndWaitsForNothing) {
  EXPECT_EQ(Driver.StopRecording(), 0);
  // The call returns without waiting for an answer, so the two bytes may still be on their way to
  // the peer.
  EXPECT_TRUE(Peer.WaitReceived(2));
  EXPECT_EQ(Peer.Received(), "\x10!");
  EXPECT_TRUE(Rig.HasMessage(5, "<STOP RECORDING>"));
}
