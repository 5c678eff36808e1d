// TIS101: playing voice data to the modem and recording it from the modem, with the DLE framing.
#include "modem/drivers/IS101.h"
#include "modem/drivers/IS101Private.h"
#include "modem/engine/InlineDataPath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

#include "modem/drivers/DriverTexts.h"
#include "modem/drivers/PlayPacer.h"
#include "modem/drivers/StateScope.h"
#include "modem/drivers/StopEscalation.h"
#include "modem/drivers/TimeLimit.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/CommPort.h"
#include "modem/support/ControlBytes.h"
#include "modem/support/ModemProfile.h"

namespace modem {
namespace {

// A chunk is a tenth of a second of data, at most kMaxChunk bytes; a doubled DLE at its end needs
// one byte more, and the ETX of a recording may bring two.
constexpr int32_t kMaxChunk = 1024;
using TChunk = std::array<uint8_t, kMaxChunk + 2>;

int32_t ChunkSize(int32_t BitRate) { return std::clamp(BitRate / 8 / 10, 0, kMaxChunk); }

// How much of the stream has been played, 0 to 100, rounded half to even.
int32_t PercentDone(rtl::TStream& Stream) {
  const int64_t size = Stream.Size();
  if (size <= 0) return 100;
  return static_cast<int32_t>(
      std::nearbyint(static_cast<double>(Stream.Position()) / static_cast<double>(size) * 100.0));
}

// How far a play may run ahead of the line: a stop is heard within about this, and the end of the data
// reaches the modem this long after the last write, however long the play.
constexpr uint32_t kPlayLeadMs = 250;

int32_t SizeDone(rtl::TStream& Stream) {
  return static_cast<int32_t>(std::min<int64_t>(Stream.Size(), INT32_MAX));
}

}  // namespace

int32_t TIS101::StartPlayStream() {
  d_->PlayStopped = false;
  d_->LineCut = false;
  if (!AnyAnswerTo("StartPlayStream", HardFlowCmd, HardFlowAnsw)) return mrFailed;
  return AnyAnswer(Modem()->Command(StartPlayCmd, StartPlayAnsw)) ? mrOk : mrFailed;
}

int32_t TIS101::PlayStream(rtl::TStream& Stream, int32_t BitRate) {
  if (!CheckModem("PlayStream", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  TStateScope playing(modem, stPlaying);
  const int32_t chunkSize = ChunkSize(BitRate);
  const TModemProfile& profile = *Profile();
  const TTimeLimit limit =
      TTimeLimit::Seconds(profile.PlayPreview ? profile.PlayPreviewLen : profile.PlayMaxLen);
  DebugMsg(5, std::string(texts::kStartPlayingMark));

  TPlayPacer pacer(BitRate / 8);
  // Every byte of a piece may be a DLE, which goes out doubled.
  std::array<uint8_t, 2 * kMaxChunk> playChunk;
  bool streamEnded = false;
  d_->PlayQueuedMs = 0;
  while (!d_->PlayStopped && !streamEnded) {
    // The stream is read in pieces (a call for each byte would cost more than the rest of the loop),
    // and each byte still gets its Yield. A stream gives 0 bytes only at its end.
    int32_t count = 0;
    while (count < chunkSize) {
      std::array<uint8_t, kMaxChunk> piece;
      const int32_t n = Stream.Read(piece.data(), chunkSize - count);
      if (n <= 0) {
        streamEnded = true;
        break;
      }
      for (int32_t i = 0; i < n; ++i) {
        const uint8_t byte = piece[static_cast<size_t>(i)];
        playChunk[count++] = byte;
        if (byte == DLE) playChunk[count++] = DLE;  // a DLE of the data goes out doubled
        modem.Yield();                              // the forwarder's work, without its call for every byte
      }
    }
    if (TakeReceivedBytes(modem) != mrOk) return mrFailed;
    InlineDataPath::ProcessEvents(modem);
    if (limit.Reached() && !d_->PlayStopped) {
      QueueEvent(modem, evTimeLimit);
      modem.StopPlaying();
    }
    if (AwaitLinePlayed(modem, pacer, count) != mrOk) return mrFailed;
    if (count > 0 && !d_->PlayStopped) {
      DebugMsgFmt(5, texts::kVoiceDataMark, count);
      if (modem.Write(playChunk.data(), count) != mrOk) return mrFailed;
      pacer.Wrote(count);
      Progress(PercentDone(Stream));
    }
  }
  d_->PlayQueuedMs = pacer.AheadMs(modem.Port()->OutputQueued());
  playing.End();
  if (d_->PlayStopped) return mrStopped;
  InlineDataPath::ProcessEvents(modem);
  return mrOk;
}

int32_t TIS101::AwaitLinePlayed(TVoiceModem& Modem, const TPlayPacer& Pacer, int32_t Count) {
  const uint32_t chunkMs = Pacer.DurationMs(Count);
  const uint32_t before = kPlayLeadMs > chunkMs ? kPlayLeadMs - chunkMs : 0;
  // A modem that takes nothing more (deaf, or held by flow control) fails the play after PortTimeOut
  // without progress, as a write that finds no room would.
  const TTimeLimit stuckAfter = TTimeLimit::Seconds(Profile()->PortTimeOut);
  const uint32_t queuedAtStart = Modem.Port()->OutputQueued();
  for (;;) {
    const uint32_t queued = Modem.Port()->OutputQueued();
    const uint32_t ahead = Pacer.AheadMs(queued);
    if (ahead <= before || d_->PlayStopped) return mrOk;
    if (queued != 0 && queued >= queuedAtStart && stuckAfter.Reached()) {
      DebugMsg(4, std::string(texts::kWriteTimeOut));
      Modem.LastError = leTimeOut;
      return mrFailed;
    }
    // Anything the modem sends ends the wait early: a caller's digit stops the play at once.
    Modem.AwaitModem(static_cast<int32_t>(ahead - before));
    if (TakeReceivedBytes(Modem) != mrOk) return mrFailed;
    Modem.ProcessEvents();
    if (Modem.WaitsCancelled) return mrFailed;
  }
}

int32_t TIS101::StopPlaying() {
  d_->PlayStopped = true;
  return mrOk;
}

int32_t TIS101::StopPlayStream() {
  if (!CheckModem("StopPlayStream", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  if (d_->PlayStopped) {
    // Stopped before the stream ran out: drop what is still queued and interrupt the modem.
    modem.Port()->PurgeOutput();
    const char zero = 0;
    if (modem.Write(&zero, 1) != mrOk) return mrFailed;
    if (modem.Write(IntrPlayCmd.data(), static_cast<int32_t>(IntrPlayCmd.size())) != mrOk) return mrFailed;
    DebugMsg(5, std::string(texts::kInterruptPlayingMark));
    return AwaitPlayEnd(modem, IntrPlayAnsw, kStopGraceMs);
  }
  if (modem.Write(StopPlayCmd.data(), static_cast<int32_t>(StopPlayCmd.size())) != mrOk) return mrFailed;
  DebugMsg(5, std::string(texts::kStopPlayingMark));
  // What is still queued plays first; PortTimeOut is the grace for the answer after it.
  const int32_t grace = Profile()->PortTimeOut;
  if (grace <= 0) return AnyAnswer(modem.Command("", StopPlayAnsw)) ? mrOk : mrFailed;
  return AwaitPlayEnd(modem, StopPlayAnsw, d_->PlayQueuedMs + static_cast<uint32_t>(grace) * 1000u);
}

int32_t TIS101::AwaitPlayEnd(TVoiceModem& Modem, const std::string& Answers, uint32_t WithinMs) {
  const TTimeLimit within(WithinMs);
  // The play's reads take what has arrived and may stop inside a line (a RING that comes in pieces):
  // the rest of that line is not the answer, and judged as one it would fail the play as invalid.
  std::string rest;
  const bool restSkipped = !d_->LineCut || Modem.ReadString(rest) == mrOk;
  d_->LineCut = false;
  // At least a millisecond: 0 would be no limit.
  const auto left = static_cast<uint32_t>(std::max(within.RemainingMs(), 1));
  if (restSkipped && AnyAnswer(Modem.Command("", Answers, WithinMs == 0 ? 0 : left))) return mrOk;
  // Only a modem that said nothing that ends the play is one that does not stop.
  if (Modem.LastError != leTimeOut || !Modem.Port()->IsOpen()) return mrFailed;
  return EscalateStop(Modem, *this, texts::kPlayingActivity);
}

int32_t TIS101::StartRecordStream() {
  d_->RecordStopped = false;
  if (!AnyAnswerTo("StartRecordStream", HardFlowCmd, HardFlowAnsw)) return mrFailed;
  return FirstAnswer(Modem()->Command(StartRecCmd, StartRecAnsw)) ? mrOk : mrFailed;
}

void TIS101::WriteChunk(rtl::TStream& Stream, const uint8_t* Chunk, int32_t Count) {
  Stream.Write(Chunk, Count);
  DebugMsgFmt(5, texts::kVoiceDataMark, Count);
}

int32_t TIS101::RecordStream(rtl::TStream& Stream, int32_t BitRate) {
  if (!CheckModem("RecordStream", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  TStateScope recording(modem, stRecording);
  const int32_t chunkSize = ChunkSize(BitRate);
  const TTimeLimit limit = TTimeLimit::Seconds(Profile()->RecMaxLen);
  DebugMsg(5, std::string(texts::kStartRecordingMark));

  TChunk chunk;
  int32_t count = 0;
  bool dlePending = false;
  bool dataEnded = false;
  std::optional<TTimeLimit> obeyed;  // from the stop request on: the modem has this long to end the data
  // A pass of the outer loop fills one chunk. The limits are looked at once per chunk, a tenth of a
  // second of data, instead of reading the clock for every byte; a modem that stops sending ends the
  // loop through the read's time-out instead.
  while (!dataEnded) {
    if (limit.Reached() && !d_->RecordStopped) {
      QueueEvent(modem, evTimeLimit);
      modem.StopRecording();  // the modem answers with DLE ETX, which ends the loop
    }
    if (d_->RecordStopped && !obeyed) obeyed.emplace(kStopGraceMs);
    if (obeyed && obeyed->Reached()) {
      WriteChunk(Stream, chunk.data(), count);
      return EscalateStop(modem, *this, texts::kRecordingActivity);
    }
    for (;;) {
      uint8_t byte;
      if (InlineDataPath::Read(modem, &byte, 1) != 1) {
        // Keep what arrived: a recording cut off by a vanished modem holds everything up to the cut.
        if (count > 0) WriteChunk(Stream, chunk.data(), count);
        return mrFailed;
      }
      if (byte != DLE && !dlePending) [[likely]] {
        chunk[count++] = byte;
      } else if (!dlePending) {
        dlePending = true;
      } else {
        dlePending = false;
        switch (byte) {
          case ETX:
            WriteChunk(Stream, chunk.data(), count);
            dataEnded = true;
            DebugMsg(5, std::string(texts::kDleetxMark));
            Progress(SizeDone(Stream));
            break;
          case DLE:
            chunk[count++] = DLE;
            break;
          case SUB:
            chunk[count++] = DLE;
            chunk[count++] = DLE;
            break;
          default:
            PassDLE(modem, static_cast<char>(byte));
        }
      }
      // The chunk is written before this byte's Yield.
      if (count >= chunkSize || dataEnded) [[unlikely]]
        break;
      modem.Yield();
      InlineDataPath::ProcessEvents(modem);
    }
    if (!dataEnded) {
      WriteChunk(Stream, chunk.data(), count);
      count = 0;
      Progress(SizeDone(Stream));
    }
    modem.Yield();
    InlineDataPath::ProcessEvents(modem);
  }
  recording.End();
  InlineDataPath::ProcessEvents(modem);
  return mrStopped;
}

int32_t TIS101::StopRecording() {
  d_->RecordStopped = true;
  if (!CheckModem("StopRecording", Report::Yes)) return mrFailed;
  if (Modem()->Write(StopRecCmd.data(), static_cast<int32_t>(StopRecCmd.size())) != mrOk) return mrFailed;
  DebugMsg(5, std::string(texts::kStopRecordingMark));
  return mrOk;
}

int32_t TIS101::StopRecordStream() {
  return AnyAnswerTo("StopRecordStream", "", StopRecAnsw) ? mrOk : mrFailed;
}

}  // namespace modem
