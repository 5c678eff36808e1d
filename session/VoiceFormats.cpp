// TModemSession's voice formats: the compression command's choice for the plays and recordings that
// follow, and the format of each play or recording, settled once by the voice modem.
#include "modem/voice/VoiceFormat.h"
#include "session/ModemSession.h"

namespace session {

std::optional<modem::voice::TLineFormat> TModemSession::SelectCompression(std::string_view Command,
                                                                          int32_t Compression,
                                                                          int32_t SampleRate,
                                                                          int32_t BitsPerSample) {
  modem::voice::TLineFormat format{
      .Compression = Compression, .SampleRate = SampleRate, .BitsPerSample = BitsPerSample};
  if (!Check(Command, modem_->SetCompression(format.Compression, format.SampleRate, format.BitsPerSample),
             TExpect::Zero))
    return std::nullopt;
  format = modem::voice::Completed(format);
  Profile().RecCompression = format.Compression;
  Profile().RecSpeed = format.SampleRate;
  return format;
}

std::optional<modem::voice::TLineFormat> TModemSession::LineFormat(std::string_view Command) {
  modem::voice::TLineFormat format;
  // What a driver that names no format for its line (IS-101) streams.
  if (const modem::voice::TVoiceFormatInfo* given = modem::voice::FindVoiceFormat(options_.VoiceFormat))
    format.Format = given->Format;
  if (!Check(Command, modem_->SelectVoiceFormat(format), TExpect::Zero)) return std::nullopt;
  return format;
}

}  // namespace session
