#include "session/VoiceFormats.h"

#include "session/ModemSession.h"

namespace session {
namespace {

// The settled values of a format, filled in as the voice modem fills in what a driver leaves at 0.
TVoiceFormat Completed(TVoiceFormat Format) {
  if (Format.SampleRate <= 0) Format.SampleRate = 8000;
  if (Format.BitsPerSample <= 0) Format.BitsPerSample = 8;
  return Format;
}

}  // namespace

std::optional<TVoiceFormat> TModemSession::SelectVoiceFormat(std::string_view Command, TVoiceFormat Wanted) {
  const std::optional<TVoiceFormat> format = SettleVoiceFormat(Command, Wanted);
  if (format) {
    Profile().RecCompression = format->Compression;
    Profile().RecSpeed = format->SampleRate;
  }
  return format;
}

std::optional<TVoiceFormat> TModemSession::ProfileVoiceFormat(std::string_view Command) {
  const modem::TModemProfile& profile = Profile();
  if (settled_ && settled_->Answers(profile.RecCompression, profile.RecSpeed)) return settled_->Format;
  return SettleVoiceFormat(Command, {profile.RecCompression, profile.RecSpeed, 0});
}

std::optional<TVoiceFormat> TModemSession::SettleVoiceFormat(std::string_view Command, TVoiceFormat Wanted) {
  TVoiceFormat format = Wanted;
  if (!Check(Command, modem_->SetCompression(format.Compression, format.SampleRate, format.BitsPerSample),
             TExpect::Zero))
    return std::nullopt;
  format = Completed(format);
  settled_ = TSettledFormat{Wanted.Compression, Wanted.SampleRate, format};
  return format;
}

}  // namespace session
