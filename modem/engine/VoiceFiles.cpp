// TVoiceModem: playing to the line and recording the line, on the driver's voice streams. The voice
// format is settled once for each play or recording (SelectVoiceFormat); the modem's bytes go straight
// between the driver and the caller's stream, and a file is recorded through modem/voice's recorder.
#include "modem/engine/VoiceModem.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "modem/drivers/ModemDriver.h"
#include "modem/engine/EngineTexts.h"
#include "modem/support/ModemProfile.h"
#include "modem/voice/VoiceError.h"
#include "modem/voice/VoiceRecorder.h"
#include "modem/voice/VoiceStreams.h"
#include "platform/rtl/BufferedFileStream.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/UniqueFd.h"

namespace modem {
namespace {

std::unique_ptr<rtl::TBufferedFileStream> OpenPlayFile(TVoiceModem& Modem, const std::string& FileName) {
  // A device (/dev/zero) would play for ever, and opening a named pipe waits for a writer.
  struct stat st {};
  if (::stat(FileName.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    Modem.DebugMsgFmt(4, texts::kVoiceFileFailed, "PlayFile", "\"" + FileName + "\" is not a regular file");
    return nullptr;
  }
  try {
    return std::make_unique<rtl::TBufferedFileStream>(FileName, rtl::fmOpenRead);
  } catch (const rtl::EStreamError& e) {
    Modem.DebugMsgFmt(4, texts::kVoiceFileFailed, "PlayFile", e.Message());
    return nullptr;
  }
}

// A sink that does not take a piece whole (a full disk, a folder gone) stops the recording at once,
// instead of a modem that goes on sending until RecMaxLen.
class TStoppingSink final : public rtl::TStream {
 public:
  TStoppingSink(rtl::TStream& Sink, TVoiceModem& Modem) : sink_(Sink), modem_(Modem) {}
  int32_t Read(void* Buffer, int32_t Count) override { return sink_.Read(Buffer, Count); }
  int32_t Write(const void* Buffer, int32_t Count) override {
    if (stopped_) return 0;
    const int32_t written = sink_.Write(Buffer, Count);
    if (written != Count) {
      stopped_ = true;
      modem_.StopRecording();
    }
    return written;
  }
  int64_t Seek(int64_t Offset, rtl::TSeekOrigin Origin) override { return sink_.Seek(Offset, Origin); }
  int64_t Size() override { return sink_.Size(); }

 private:
  rtl::TStream& sink_;
  TVoiceModem& modem_;
  bool stopped_ = false;
};

// What the data take on the line: the driver knows how long its bytes last (GSM is 38 bytes per 160
// samples of 8 bits), so playing is paced and recording chunked by that rate.
int32_t LineBitRate(TVoiceModem& Modem, const voice::TLineFormat& Format) {
  constexpr int32_t kSample = 1000000;
  const int32_t ms =
      Modem.DataLengthToTime(Format.Compression, Format.SampleRate, Format.BitsPerSample, kSample);
  if (ms > 0) return static_cast<int32_t>(int64_t{kSample} * 8 * 1000 / ms);  // bits a second
  return Format.SampleRate * Format.BitsPerSample;
}

// The device, then the profile's format; false when a step failed.
bool SelectVoicePath(TVoiceModem& Modem, int32_t Device, voice::TLineFormat& Format) {
  return Modem.SetDevice(Device) == mrOk && Modem.SelectVoiceFormat(Format) == mrOk;
}

// The play stream around Source: 0, 0x4D00 when stopped, -1.
int32_t PlayOnLine(TVoiceModem& Modem, rtl::TStream& Source, const voice::TLineFormat& Format) {
  if (Modem.StartPlayStream() != mrOk) return mrFailed;
  const int32_t played = Modem.PlayStream(Source, LineBitRate(Modem, Format));
  // Also after a failed or stopped play: only this makes the modem leave the transmit state.
  const int32_t ended = Modem.StopPlayStream();
  if (played == mrFailed || ended != mrOk) return mrFailed;
  return played;
}

// Result of RecordFromLine when the recording could not start.
constexpr int32_t mrNotStarted = -2;

// The record stream into Sink: 0 when the modem ended the data and the stream closed cleanly, -1
// otherwise, mrNotStarted when nothing was recorded.
int32_t RecordFromLine(TVoiceModem& Modem, rtl::TStream& Sink, const voice::TLineFormat& Format) {
  if (Modem.StartRecordStream() != mrOk) return mrNotStarted;
  TStoppingSink sink(Sink, Modem);
  const int32_t recorded = Modem.RecordStream(sink, LineBitRate(Modem, Format));
  // The stop command is a byte to the modem: send it only when the modem has not ended the data.
  if (recorded != mrStopped) Modem.StopRecording();
  const int32_t ended = Modem.StopRecordStream();
  return recorded == mrStopped && ended == mrOk ? mrOk : mrFailed;
}

}  // namespace

int32_t TVoiceModem::SelectVoiceFormat(voice::TLineFormat& Format) {
  const TModemProfile& profile = *Profile();
  voice::TLineFormat settled = Format;
  settled.Compression = profile.RecCompression;
  settled.SampleRate = profile.RecSpeed;
  settled.BitsPerSample = 0;
  if (const int32_t result = SetCompression(settled.Compression, settled.SampleRate, settled.BitsPerSample);
      result != mrOk)
    return result;
  if (const voice::TVoiceFormatInfo* named = Driver()->LineVoiceFormat(settled.Compression))
    settled.Format = named->Format;
  Format = voice::Completed(settled);
  return mrOk;
}

int32_t TVoiceModem::PlayFile(const std::string& FileName) {
  if (!CheckDriver("PlayFile", Report::Yes)) return mrFailed;
  const std::unique_ptr<rtl::TBufferedFileStream> file =
      OpenPlayFile(*this, FileName.empty() ? Profile()->PlayFileName : FileName);
  if (!file) return mrFailed;
  const int32_t played = PlayVoiceStream(*file);
  if (file->Failed()) {
    DebugMsgFmt(4, texts::kVoiceFileFailed, "PlayFile", file->ErrorMessage());
    return mrFailed;
  }
  return played;
}

int32_t TVoiceModem::PlayVoiceStream(rtl::TStream& Source) {
  if (!CheckDriver("PlayFile", Report::Yes)) return mrFailed;
  voice::TLineFormat format;
  if (!SelectVoicePath(*this, Profile()->PlayDevice, format)) return mrFailed;
  return PlayOnLine(*this, Source, format);
}

int32_t TVoiceModem::PlayVoiceStream(rtl::TStream& Source, const voice::TLineFormat& Format) {
  if (!CheckDriver("PlayFile", Report::Yes)) return mrFailed;
  if (SetDevice(Profile()->PlayDevice) != mrOk) return mrFailed;
  return PlayOnLine(*this, Source, Format);
}

int32_t TVoiceModem::RecordFile(const std::string& FileName) {
  if (!CheckDriver("RecordFile", Report::Yes)) return mrFailed;
  const auto failed = [&](const std::string& Why) {
    DebugMsgFmt(4, texts::kVoiceFileFailed, "RecordFile", Why);
    return mrFailed;
  };
  // Created (and locked) at the start, written through its descriptor, so a device is written as it is.
  std::unique_ptr<rtl::TFileStream> file;
  try {
    file = std::make_unique<rtl::TFileStream>(FileName, rtl::fmCreate);
  } catch (const rtl::EStreamError& e) {
    return failed(e.Message());
  }
  voice::TLineFormat format;
  if (!SelectVoicePath(*this, Profile()->RecDevice, format)) return mrFailed;
  const voice::TVoiceFormatInfo& info = voice::FormatInfo(format.Format);
  rtl::UniqueFd fd(::fcntl(file->Handle(), F_DUPFD_CLOEXEC, 0));
  if (!fd.IsOpen()) return failed(std::strerror(errno));
  std::unique_ptr<voice::TVoiceRecorder> recorder;
  try {
    recorder = std::make_unique<voice::TVoiceRecorder>(std::move(fd), FileName, voice::FileKindOf(FileName),
                                                       info, info.FixedRate ? 0 : format.SampleRate);
  } catch (const voice::EVoiceFileError& e) {
    return failed(e.what());
  }
  voice::TRecorderStream sink(*recorder);
  const int32_t recorded = RecordFromLine(*this, sink, format);
  if (recorded == mrNotStarted) return mrFailed;
  bool kept = sink.Error().empty();
  if (!kept) failed(sink.Error());
  try {
    if (recorder->Bytes() > 0) recorder->Sync();
  } catch (const voice::EVoiceFileError& e) {
    kept = false;
    failed(e.what());
  }
  const auto bytes = static_cast<int32_t>(std::min<int64_t>(recorder->Bytes(), INT32_MAX));
  DebugMsgFmt(3, texts::kRecordedFile, bytes,
              DataLengthToTime(format.Compression, format.SampleRate, format.BitsPerSample, bytes), FileName);
  return recorded == mrOk && kept ? mrOk : mrFailed;
}

int32_t TVoiceModem::RecordVoiceStream(rtl::TStream& Sink) {
  if (!CheckDriver("RecordFile", Report::Yes)) return mrFailed;
  voice::TLineFormat format;
  if (!SelectVoicePath(*this, Profile()->RecDevice, format)) return mrFailed;
  return RecordFromLine(*this, Sink, format) == mrOk ? mrOk : mrFailed;
}

int32_t TVoiceModem::RecordVoiceStream(rtl::TStream& Sink, const voice::TLineFormat& Format) {
  if (!CheckDriver("RecordFile", Report::Yes)) return mrFailed;
  if (SetDevice(Profile()->RecDevice) != mrOk) return mrFailed;
  return RecordFromLine(*this, Sink, Format) == mrOk ? mrOk : mrFailed;
}

}  // namespace modem
