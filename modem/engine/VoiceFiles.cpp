// TVoiceModem: playing a file to the line and recording the line into a file, on the driver's voice
// streams. The voice format comes from the profile (RecCompression, RecSpeed); the driver settles it.
#include "modem/engine/VoiceModem.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "modem/engine/texts.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/BufferedFileStream.h"
#include "platform/rtl/Exceptions.h"

namespace modem {
namespace {

// What SetCompression settled on. A driver that leaves a value at 0 (the IS-101 driver changes
// nothing) works with 8000 samples a second of 8 bits.
struct TVoiceFormat {
  int32_t Compression = 0;
  int32_t SampleRate = 0;
  int32_t BitsPerSample = 0;
  int32_t LineBitRate = 0;  ///< what the data take on the line: GSM is 38 bytes per 160 samples of 8 bits

  int32_t BitRate() const { return LineBitRate > 0 ? LineBitRate : SampleRate * BitsPerSample; }
};

constexpr int32_t DefaultSampleRate = 8000;
constexpr int32_t DefaultBitsPerSample = 8;

std::unique_ptr<rtl::TBufferedFileStream> OpenVoiceFile(TVoiceModem& Modem, std::string_view Request,
                                                        const std::string& FileName, uint16_t Mode) {
  // A device (/dev/zero) would play for ever, and opening a named pipe waits for a writer.
  struct stat st {};
  if (Mode == rtl::fmOpenRead && ::stat(FileName.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    Modem.DebugMsgFmt(4, texts::VoiceFileFailed, Request, "\"" + FileName + "\" is not a regular file");
    return nullptr;
  }
  try {
    return std::make_unique<rtl::TBufferedFileStream>(FileName, Mode);
  } catch (const rtl::EStreamError& e) {
    Modem.DebugMsgFmt(4, texts::VoiceFileFailed, Request, e.Message());
    return nullptr;
  }
}

// The record stream into a buffered file, flushed with every piece the driver writes (a tenth of a
// second of data): the recording is on disk as it grows, so a killed program loses only the piece
// under way. A failed write (a full disk, a folder gone) stops the recording at once.
class TFlushedRecording final : public rtl::TStream {
 public:
  TFlushedRecording(rtl::TBufferedFileStream& File, TVoiceModem& Modem) : file_(File), modem_(Modem) {}
  int32_t Read(void* Buffer, int32_t Count) override { return file_.Read(Buffer, Count); }
  int32_t Write(const void* Buffer, int32_t Count) override {
    if (stopped_) return 0;
    const int32_t written = file_.Write(Buffer, Count);
    if (!file_.Flush() || written != Count) {
      stopped_ = true;
      modem_.StopRecording();
    }
    return written;
  }
  int64_t Seek(int64_t Offset, rtl::TSeekOrigin Origin) override { return file_.Seek(Offset, Origin); }
  int64_t Size() override { return file_.Size(); }

 private:
  rtl::TBufferedFileStream& file_;
  TVoiceModem& modem_;
  bool stopped_ = false;
};

// The device, then the compression of the profile; false when a step failed.
bool SelectVoicePath(TVoiceModem& Modem, int32_t Device, TVoiceFormat& Format) {
  if (Modem.SetDevice(Device) != mrOk) return false;
  const TModemProfile& profile = *Modem.Profile();
  Format = {profile.RecCompression, profile.RecSpeed, 0};
  if (Modem.SetCompression(Format.Compression, Format.SampleRate, Format.BitsPerSample) != mrOk) return false;
  if (Format.SampleRate <= 0) Format.SampleRate = DefaultSampleRate;
  if (Format.BitsPerSample <= 0) Format.BitsPerSample = DefaultBitsPerSample;
  // The driver knows how long its bytes last: playing is paced and recording chunked by that rate.
  constexpr int32_t kSample = 1000000;
  const int32_t ms =
      Modem.DataLengthToTime(Format.Compression, Format.SampleRate, Format.BitsPerSample, kSample);
  if (ms > 0) Format.LineBitRate = static_cast<int32_t>(int64_t{kSample} * 8000 / ms);
  return true;
}

// Device, compression and the play stream around Source: 0, 0x4D00 when stopped, -1.
int32_t PlayOnLine(TVoiceModem& Modem, rtl::TStream& Source) {
  TVoiceFormat format;
  if (!SelectVoicePath(Modem, Modem.Profile()->PlayDevice, format)) return mrFailed;
  if (Modem.StartPlayStream() != mrOk) return mrFailed;
  const int32_t played = Modem.PlayStream(Source, format.BitRate());
  // Also after a failed or stopped play: only this makes the modem leave the transmit state.
  const int32_t ended = Modem.StopPlayStream();
  if (played == mrFailed || ended != mrOk) return mrFailed;
  return played;
}

// Result of RecordFromLine when the recording could not start.
constexpr int32_t mrNotStarted = -2;

// Device, compression and the record stream into Sink: 0 when the modem ended the data and the stream
// closed cleanly, -1 otherwise, mrNotStarted when nothing was recorded.
int32_t RecordFromLine(TVoiceModem& Modem, rtl::TStream& Sink, TVoiceFormat& Format) {
  if (!SelectVoicePath(Modem, Modem.Profile()->RecDevice, Format)) return mrNotStarted;
  if (Modem.StartRecordStream() != mrOk) return mrNotStarted;
  const int32_t recorded = Modem.RecordStream(Sink, Format.BitRate());
  // The stop command is a byte to the modem: send it only when the modem has not ended the data.
  if (recorded != mrStopped) Modem.StopRecording();
  const int32_t ended = Modem.StopRecordStream();
  return recorded == mrStopped && ended == mrOk ? mrOk : mrFailed;
}

}  // namespace

int32_t TVoiceModem::PlayFile(const std::string& FileName) {
  if (!CheckDriver("PlayFile", Report::Yes)) return mrFailed;
  const std::string name = FileName.empty() ? Profile()->PlayFileName : FileName;
  const std::unique_ptr<rtl::TBufferedFileStream> file =
      OpenVoiceFile(*this, "PlayFile", name, rtl::fmOpenRead);
  if (!file) return mrFailed;
  const int32_t played = PlayOnLine(*this, *file);
  if (file->Failed()) {
    DebugMsgFmt(4, texts::VoiceFileFailed, "PlayFile", file->ErrorMessage());
    return mrFailed;
  }
  return played;
}

int32_t TVoiceModem::PlayVoiceStream(rtl::TStream& Source) {
  if (!CheckDriver("PlayFile", Report::Yes)) return mrFailed;
  return PlayOnLine(*this, Source);
}

int32_t TVoiceModem::RecordFile(const std::string& FileName) {
  if (!CheckDriver("RecordFile", Report::Yes)) return mrFailed;
  const std::unique_ptr<rtl::TBufferedFileStream> file =
      OpenVoiceFile(*this, "RecordFile", FileName, rtl::fmCreate);
  if (!file) return mrFailed;
  TVoiceFormat format;
  TFlushedRecording sink(*file, *this);
  const int32_t recorded = RecordFromLine(*this, sink, format);
  if (recorded == mrNotStarted) return mrFailed;
  const bool written = file->Flush();
  if (!written) DebugMsgFmt(4, texts::VoiceFileFailed, "RecordFile", file->ErrorMessage());
  // After a failed write the file holds less than the stream took: the count is the file's.
  std::error_code error;
  const auto onDisk = static_cast<int64_t>(std::filesystem::file_size(FileName, error));
  const int64_t size = written || error ? file->Size() : onDisk;
  const int32_t bytes = static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX));
  DebugMsgFmt(3, texts::RecordedFile, bytes,
              DataLengthToTime(format.Compression, format.SampleRate, format.BitsPerSample, bytes), FileName);
  return recorded == mrOk && written ? mrOk : mrFailed;
}

int32_t TVoiceModem::RecordVoiceStream(rtl::TStream& Sink) {
  if (!CheckDriver("RecordFile", Report::Yes)) return mrFailed;
  TVoiceFormat format;
  const int32_t recorded = RecordFromLine(*this, Sink, format);
  return recorded == mrOk ? mrOk : mrFailed;
}

}  // namespace modem
