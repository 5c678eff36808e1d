/*
 * Answers with a call's message as WAV, by one of two ways chosen from the kind of file. A WAV
 * file is streamed from disk in pieces, while an RMD file is read whole and rebuilt as a WAV in
 * memory; a raw one is refused. Failure is returned as false with Why filled, and the error answer
 * is left to the caller.
 */
#include "web/MessageAudio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "modem/voice/VoiceError.h"
#include "modem/voice/VoiceFiles.h"
#include "platform/rtl/UniqueFd.h"

namespace web {
namespace {

constexpr const char* kWavType = "audio/wav";
constexpr size_t kPieceBytes = 64 * 1024;

// Shifting makes the byte order independent of the machine: 36 in 4 bytes is 24 00 00 00 in hex.
void AppendLittleEndian(std::string& Out, uint32_t Value, int Bytes) {
  for (int i = 0; i < Bytes; ++i) Out += static_cast<char>((Value >> (8 * i)) & 0xFF);
}

// A 16-bit mono PCM WAV of the sound, in memory.
std::string WavBytes(const modem::voice::TSound& Sound) {
  const auto dataBytes = static_cast<uint32_t>(Sound.Samples.size() * 2);
  const auto rate = static_cast<uint32_t>(Sound.SampleRate);
  std::string wav = "RIFF";
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data
  // header, then the samples. 8000 samples make 16000 data bytes and a size of 16036.
  AppendLittleEndian(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  AppendLittleEndian(wav, 16, 4);
  AppendLittleEndian(wav, 1, 2);  // PCM
  AppendLittleEndian(wav, 1, 2);  // mono
  AppendLittleEndian(wav, rate, 4);
  // Bytes per second: one channel of two bytes, so 8000 Hz gives 16000. The two fields after it,
  // bytes per frame and bits per sample, must change along with it.
  AppendLittleEndian(wav, rate * 2, 4);
  AppendLittleEndian(wav, 2, 2);
  AppendLittleEndian(wav, 16, 2);
  wav += "data";
  AppendLittleEndian(wav, dataBytes, 4);
  for (const int16_t sample : Sound.Samples) AppendLittleEndian(wav, static_cast<uint16_t>(sample), 2);
  return wav;
}

// The WAV file as it is, read piece by piece for each range asked for.
bool SendWavFile(const std::string& Path, httplib::Response& Response, std::string& Why) {
  // Shared with the content provider, which reads after this function has returned.
  auto file = std::make_shared<const rtl::UniqueFd>(
      open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  // The open flags refuse a symbolic link as the last step of the path and keep a FIFO from
  // blocking the open.
  if (!file->IsOpen()) {
    Why = "The message file cannot be opened";
    return false;
  }
  struct stat info {};
  // Checks the open descriptor rather than the path, so the file checked is the file read later.
  if (fstat(file->Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    Why = "The message is not a regular file";
    return false;
  }
  Response.set_header("Accept-Ranges", "bytes");
  // The length is fixed here; what a recording adds afterwards is not part of this response.
  Response.set_content_provider(static_cast<size_t>(info.st_size), kWavType,
                                [file](size_t Offset, size_t Length, httplib::DataSink& Sink) {
                                  char piece[kPieceBytes];
                                  // pread takes its own offset and moves no file position, so a
                                  // range can start anywhere. A call may send less than Length, at
                                  // most 64 KiB; httplib then calls again from the new offset.
                                  const ssize_t got =
                                      pread(file->Get(), piece, std::min(Length, sizeof piece),
                                            static_cast<off_t>(Offset));
                                  // A file that has become shorter reads as 0 bytes; going on
                                  // would never make progress, so the response is ended.
                                  if (got <= 0) return false;
                                  return Sink.write(piece, static_cast<size_t>(got));
                                });
  return true;
}

}  // namespace

bool SendMessageAudio(const calls::TCallRecord& Call, httplib::Response& Response, std::string& Why) {
  using modem::voice::TFileKind;
  // A message still being recorded grows: a player must not keep an early copy.
  Response.set_header("Cache-Control", "no-cache");
  if (Call.MessageFile.empty()) {
    Why = "This call has no message";
    return false;
  }
  switch (modem::voice::FileKindOf(Call.MessageFile)) {
    case TFileKind::Wav:
      return SendWavFile(Call.MessageFile, Response, Why);
    case TFileKind::Rmd:
      try {
        Response.set_header("Accept-Ranges", "bytes");
        Response.set_content(WavBytes(modem::voice::ReadSoundFile(Call.MessageFile)), kWavType);
        return true;
      } catch (const modem::voice::EVoiceFileError&) {
        // Only a voice file error becomes a reason; other exceptions pass to the caller.
        Why = "The message file cannot be read";
        return false;
      }
    case TFileKind::Raw:
      break;
  }
  Why = "This message is kept without a header (keep = raw), which a browser cannot play";
  return false;
}

}  // namespace web
