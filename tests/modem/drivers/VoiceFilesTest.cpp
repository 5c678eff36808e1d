/*
 * Runs whole plays and recordings of files against a scripted peer at the modem's end of the line.
 * A test states which commands the peer must receive and what it answers, calls PlayFile or
 * RecordFile, then checks the result code, the bytes on either side and the logged messages. The
 * answers are scripted before the call, since it returns only when the transfer is over. Whatever
 * has to happen in the middle of a transfer is done in the rig's OnYield hook. Two tests leave
 * files aside and check how driver and profile settle the voice format.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "modem/drivers/IS101.h"
#include "modem/drivers/NoModem.h"
#include "modem/drivers/USRobotics.h"
#include "modem/drivers/V253.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemProfile.h"
#include "modem/voice/VoiceFormat.h"
#include "tests/modem/drivers/DriverRig.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

using namespace modem;
using modem::testkit::TDriverRig;

namespace fs = std::filesystem;

namespace {

using testsupport::FileText;
using testsupport::TTempDir;
using testsupport::WriteFileText;

// In voice data a DLE (0x10) introduces a control code, so a data byte of that value travels as
// two: 01 10 02 becomes 01 10 10 02. The tests use this to state what passes on the line, while
// the file holds the byte once.
std::string Doubled(const std::string& Bytes) {
  std::string out;
  for (const char b : Bytes) {
    out += b;
    if (b == 0x10) out += b;
  }
  return out;
}

}  // namespace

TEST(VoiceFiles, PlayFileSendsTheFileInTheProfilesFormat) {
  TDriverRig<TIS101> rig;
  TTempDir dir;
  std::string data = "\x01\x10\x02";
  // The pattern passes through 0x10 at i = 16, 267, 518 and so on, which together with the one
  // above gives 13 DLEs in 3003 bytes.
  for (int i = 0; i < 3000; ++i) data += static_cast<char>(i % 251);
  const std::string name = dir.PathOf("greeting.raw");
  WriteFileText(name, data);

  auto& peer = rig.Peer();
  peer.Answer("AT+FLO=2\r", "OK\r\n");
  peer.Answer("AT+VTX\r", "CONNECT\r\n");
  // The closing DLE ETX is added after the doubling, because its DLE is a control code and has to
  // stay single.
  peer.Answer(Doubled(data) + "\x10\x03", "OK\r\n");
  EXPECT_EQ(rig.Modem().PlayFile(name), 0);
  EXPECT_TRUE(rig.PeerDone()) << peer.Failure();
  // 8000 samples of 8 bits a second: chunks of 800 bytes of the file, each DLE in them doubled.
  const std::vector<std::string> details = rig.MessagesAt(5);
  // The first 800 bytes of the file hold five DLEs, at offsets 1, 19, 270, 521 and 772, so that
  // chunk is 805 bytes long on the line. The match therefore asks for a count beginning with 80
  // instead of exactly 800.
  EXPECT_NE(
      std::find_if(details.begin(), details.end(),
                   [](const std::string& m) { return m.starts_with("<VOICE DATA 80") && m.size() == 22; }),
      details.end());

  // An empty name plays the profile's file.
  rig.Profile().PlayFileName = name;
  // Each play selects the format anew, so the whole exchange is scripted again.
  peer.Answer("AT+FLO=2\r", "OK\r\n");
  peer.Answer("AT+VTX\r", "CONNECT\r\n");
  peer.Answer(Doubled(data) + "\x10\x03", "OK\r\n");
  EXPECT_EQ(rig.Modem().PlayFile(""), 0);
  EXPECT_TRUE(rig.PeerDone()) << peer.Failure();
}

TEST(VoiceFiles, AStoppedPlayStillTakesTheModemOutOfTransmitting) {
  TDriverRig<TIS101> rig;
  TTempDir dir;
  const std::string name = dir.PathOf("long.raw");
  WriteFileText(name, std::string(100000, 'x'));
  auto& peer = rig.Peer();
  peer.Answer("AT+FLO=2\r", "OK\r\n");
  peer.Answer("AT+VTX\r", "CONNECT\r\n");
  // The length is given because the sequence starts with a NUL, where a construction from a plain
  // C string would end.
  const std::string interrupt("\x00\x10\x18\x10\x03", 5);
  int yields = 0;
  bool answered = false;
  // Stop is called from inside the play, once, at the 2000th yield. The peer holds its OK back
  // until the driver has noted the stop and the interrupt is the last thing received, and the flag
  // keeps it to a single OK.
  rig.OnYield = [&] {
    if (rig.Modem().State() == stPlaying && ++yields == 2000) rig.Modem().Stop();
    if (!answered && rig.Driver().PlayStopped() && peer.Received().ends_with(interrupt)) {
      answered = true;
      peer.Send("OK\r\n");
    }
  };
  // A stopped play has a result of its own, neither the 0 of a complete play nor the -1 of a
  // failed one.
  EXPECT_EQ(rig.Modem().PlayFile(name), 0x4D00);
  EXPECT_TRUE(answered);
}

TEST(VoiceFiles, AFileThatCannotBeOpenedIsReportedAndNothingIsSent) {
  TDriverRig<TIS101> rig;
  TTempDir dir;
  const std::string missing = dir.PathOf("missing.raw");
  EXPECT_EQ(rig.Modem().PlayFile(missing), -1);
  EXPECT_TRUE(rig.HasMessage(4, "PlayFile: Cannot open file \"" + missing + "\". No such file or directory"));
  // /dev/zero can be opened and never comes to an end, so it has to be refused for its kind and
  // not for a failed open.
  EXPECT_EQ(rig.Modem().PlayFile("/dev/zero"), -1);
  EXPECT_TRUE(rig.HasMessage(4, "PlayFile: \"/dev/zero\" is not a regular file"));
  const std::string nowhere = dir.PathOf("no/such/dir.raw");
  EXPECT_EQ(rig.Modem().RecordFile(nowhere), -1);
  EXPECT_TRUE(
      rig.HasMessage(4, "RecordFile: Cannot create file \"" + nowhere + "\". No such file or directory"));
  EXPECT_EQ(rig.Peer().Received(), "");
}

TEST(VoiceFiles, RecordFileKeepsTheDataAndReportsItsPlayingTime) {
  TDriverRig<TUSRobotics> rig;
  rig.Profile().RecDevice = 2;  // the line
  TTempDir dir;
  const std::string name = dir.PathOf("message.gsm");
  auto& peer = rig.Peer();
  // The driver takes VCON here and OK in AStepThatFailsEndsTheRecording as the answer to this
  // command; both let the recording go on.
  peer.Answer("AT#VLS=0\r", "VCON\r\n");
  peer.Answer("AT#VSM=128,8000\r", "OK\r\n");
  peer.Answer("AT\r", "OK\r\n");
  peer.Answer("AT#VRX\r", "CONNECT\r\n");
  std::string voice(3800, 'g');
  // This byte is sent twice and must be single again in the file: 3801 bytes of data on the line,
  // 3800 kept.
  voice[10] = 0x10;
  peer.Send(Doubled(voice) +
            "\x10\x03"
            "VCON\r\n");
  // The data reach the file while the recording runs, not only at its end.
  uintmax_t onDisk = 0;
  rig.OnYield = [&] {
    std::error_code error;
    onDisk = std::max(onDisk, std::filesystem::file_size(name, error));
  };
  EXPECT_EQ(rig.Modem().RecordFile(name), 0);
  // The hook refers to locals that are destroyed before the rig, so it is taken off while they
  // still exist.
  rig.OnYield = nullptr;
  EXPECT_GT(onDisk, 0u);
  EXPECT_TRUE(rig.PeerDone()) << peer.Failure();
  EXPECT_EQ(FileText(name), voice);
  // GSM: 1900 bytes a second.
  EXPECT_TRUE(rig.HasMessage(3, "Recorded 3800 bytes (2000 ms) into " + name));
}

TEST(VoiceFiles, AStepThatFailsEndsTheRecording) {
  TDriverRig<TUSRobotics> rig;  // the profile's record device, 3, is none of this driver's
  TTempDir dir;
  EXPECT_EQ(rig.Modem().RecordFile(dir.PathOf("never.gsm")), -1);
  EXPECT_EQ(rig.Modem().LastError, leUnknownDevice);
  EXPECT_EQ(rig.Peer().Received(), "");

  rig.Profile().RecDevice = 2;
  rig.Profile().RecSpeed = 11025;
  // Device 2 is accepted and selected, then the driver itself refuses the rate. The script
  // therefore ends here, with no AT#VSM to follow.
  rig.Peer().Answer("AT#VLS=0\r", "OK\r\n");
  EXPECT_EQ(rig.Modem().RecordFile(dir.PathOf("never.gsm")), -1);
  EXPECT_TRUE(rig.PeerDone());
  EXPECT_TRUE(rig.HasMessage(3, "US Robotics: Illegal sample rate (11025)"));
}

TEST(VoiceFiles, ARecordingCutOffByAVanishedModemKeepsItsData) {
  TDriverRig<TIS101> rig;
  TTempDir dir;
  const std::string name = dir.PathOf("cut.raw");
  auto& peer = rig.Peer();
  peer.Answer("AT+FLO=2\r", "OK\r\n");
  peer.Answer("AT+VRX\r", "CONNECT\r\n");
  peer.Send("xyz");
  int32_t taken = 0;
  rig.Modem().OnRead = [&](classes::TObject*, const void*, int32_t Count) { taken += Count; };
  // The peer hangs up only after the modem has read all three bytes, so the test can count on
  // them. Setting taken to -1 makes the condition false afterwards, which keeps the hang-up from
  // being repeated.
  rig.OnYield = [&] {
    if (rig.Modem().State() == stRecording && taken == 3) {
      taken = -1;
      peer.HangUp();
    }
  };
  EXPECT_EQ(rig.Modem().RecordFile(name), -1);
  EXPECT_EQ(FileText(name), "xyz");
  EXPECT_EQ(rig.Modem().State(), stIdle);
}

// The modem goes on sending until it is told to stop: the first failed write sends the stop, instead of
// a recording that runs to RecMaxLen into a full disk.
TEST(VoiceFiles, AFileThatCannotBeWrittenStopsTheRecordingAndIsReported) {
  TDriverRig<TIS101> rig;
  auto& peer = rig.Peer();
  peer.Answer("AT+FLO=2\r", "OK\r\n");
  peer.Answer("AT+VRX\r", "CONNECT\r\n");
  constexpr size_t kPiece = 800;  // a chunk of the driver's
  size_t sent = 0;
  int32_t taken = 0;
  bool stopped = false;
  rig.Modem().OnRead = [&](classes::TObject*, const void*, int32_t Count) { taken += Count; };
  // The peer keeps at most two pieces ahead of the reader: with nothing taken it sends at 0 and at
  // 800 bytes, then waits at 1600 until the first 800 are read. Once it sees DLE ! it closes the
  // data with DLE ETX and falls silent.
  rig.OnYield = [&] {
    if (rig.Modem().State() != stRecording || stopped) return;
    if (peer.Received().find("\x10!") != std::string::npos) {
      peer.Send("\x10\x03OK\r\n");
      stopped = true;
    } else if (sent < 100 * kPiece && sent <= static_cast<size_t>(taken) + kPiece) {
      peer.Send(std::string(kPiece, 'v'));
      sent += kPiece;
    }
  };
  // On Linux /dev/full can be opened for writing, but each write to it fails for lack of space.
  EXPECT_EQ(rig.Modem().RecordFile("/dev/full"), -1);
  EXPECT_TRUE(rig.PeerDone()) << peer.Failure();
  EXPECT_TRUE(rig.HasMessage(4, "RecordFile: /dev/full: cannot write: No space left on device"));
  // The bound of 3200 bytes leaves room for pieces already under way when the stop goes out, and
  // is far below the 80000 at which the peer would end by itself.
  EXPECT_LE(sent, 4 * kPiece);
}

TEST(VoiceFiles, EachCommandSetNamesTheVoiceFormatOfItsLine) {
  using voice::TVoiceFormat;
  // Wrapping each driver as its base type lets one array own drivers of different classes.
  const auto make = [](auto* Driver) { return classes::TOwned<TModemDriver>(Driver); };
  const struct {
    const char* Driver;
    classes::TOwned<TModemDriver> Made;
    int32_t Compression;
    std::optional<TVoiceFormat> Named;
  } cases[] = {
      {"IS-101", make(new TIS101(nullptr)), 0, std::nullopt},
      {"IS-101", make(new TIS101(nullptr)), 1, std::nullopt},
      {"None", make(new TNoModem(nullptr)), 1, std::nullopt},
      {"US Robotics", make(new TUSRobotics(nullptr)), 1, TVoiceFormat::Gsm},
      {"US Robotics", make(new TUSRobotics(nullptr)), 3, TVoiceFormat::Adpcm3},
      {"US Robotics", make(new TUSRobotics(nullptr)), 5, std::nullopt},
      {"V.253", make(new TV253(nullptr)), 8, TVoiceFormat::Linear8U},
      {"V.253", make(new TV253(nullptr)), 12, TVoiceFormat::Linear16},
      {"V.253", make(new TV253(nullptr)), 6, TVoiceFormat::Ulaw},
      {"V.253", make(new TV253(nullptr)), 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Driver) + " " + std::to_string(c.Compression));
    // A null result means that the driver names no format for the number. The number counts only
    // together with the driver: 1 is Gsm for US Robotics but names nothing for V.253.
    const voice::TVoiceFormatInfo* named = c.Made->LineVoiceFormat(c.Compression);
    // This has to be an ASSERT: going on after a mismatch could read an empty c.Named below.
    ASSERT_EQ(named != nullptr, c.Named.has_value());
    if (named) {
      EXPECT_EQ(named->Format, *c.Named);
    }
    EXPECT_EQ(c.Made->CallerIdCommand(), std::string(c.Driver) == "US Robotics" ? "AT#CID=1" : "AT+VCID=1");
  }
}

TEST(VoiceFiles, SelectVoiceFormatSettlesTheProfilesFormatWithTheDriver) {
  TDriverRig<TUSRobotics> usr;
  usr.Peer().Answer("AT#VSM=128,8000\r", "OK\r\n");
  voice::TLineFormat format;
  ASSERT_EQ(usr.Modem().SelectVoiceFormat(format), 0);
  EXPECT_TRUE(usr.PeerDone()) << usr.Peer().Failure();
  EXPECT_EQ(format.Format, voice::TVoiceFormat::Gsm);
  EXPECT_EQ(format.Compression, 1);
  EXPECT_EQ(format.SampleRate, 8000);
  EXPECT_EQ(format.BitsPerSample, 8);

  // IS-101 settles nothing and names no format: the caller's stays, at 8000 samples of 8 bits.
  TDriverRig<TIS101> is101;
  // The assignment replaces the whole struct, so nothing settled by the first rig is carried over
  // into this half.
  format = {.Format = voice::TVoiceFormat::Linear16};
  ASSERT_EQ(is101.Modem().SelectVoiceFormat(format), 0);
  EXPECT_EQ(format.Format, voice::TVoiceFormat::Linear16);
  EXPECT_EQ(format.SampleRate, 8000);
  EXPECT_EQ(format.BitsPerSample, 8);
  EXPECT_EQ(is101.Peer().Received(), "");
}

TEST(VoiceFiles, RecordFileWritesTheKindOfFileItsNameSays) {
  TDriverRig<TIS101> rig;
  TTempDir dir;
  const std::string name = dir.PathOf("message.wav");
  auto& peer = rig.Peer();
  peer.Answer("AT+FLO=2\r", "OK\r\n");
  peer.Answer("AT+VRX\r", "CONNECT\r\n");
  peer.Send(std::string(800, '\x80') + "\x10\x03OK\r\n");
  EXPECT_EQ(rig.Modem().RecordFile(name), 0);
  EXPECT_TRUE(rig.PeerDone()) << peer.Failure();
  // 800 samples of 8-bit unsigned silence, decoded to 16 bits.
  const std::string wav = FileText(name);
  // A header of 44 bytes and 800 samples of 2 bytes. The size is asserted because substr(44) would
  // throw on a shorter file.
  ASSERT_EQ(wav.size(), 44u + 1600u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(44), std::string(1600, '\0'));
  // The message counts the bytes of the line, 800 at 8000 a second, not the 1600 that the file
  // holds for them.
  EXPECT_TRUE(rig.HasMessage(3, "Recorded 800 bytes (100 ms) into " + name));
}
