// Between sound and the modem's bytes, and between files of any kind.
#include <stdexcept>

#include "modem/voice/VoiceError.h"
#include "modem/voice/VoiceFiles.h"
#include "platform/rtl/Text.h"

namespace modem::voice {
namespace {

bool EndsWithNoCase(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && rtl::SameText(s.substr(s.size() - tail.size()), tail);
}

// Why a format of one rate is refused at another.
std::string OnlyRateText(const TVoiceFormatInfo& Format) {
  return std::string(Format.Name) + " exists only at " + std::to_string(Format.DefaultRate) + " Hz";
}

const TVoiceFormatInfo& DefaultFormat() { return FormatInfo(TVoiceFormat::Linear8U); }

// The modem's bytes of a file that holds them, with decoding errors placed in the file.
TVoiceData ReadVoiceFile(const std::string& FileName, TFileKind Kind, const TConvertOptions& Options) {
  if (Kind == TFileKind::Rmd) return ReadRmdFile(FileName);
  const TVoiceFormatInfo& format = Options.Format ? *Options.Format : DefaultFormat();
  if (format.FixedRate && Options.SampleRate != 0 && Options.SampleRate != format.DefaultRate)
    throw EVoiceFileError(FileName, OnlyRateText(format));
  return ReadRawFile(FileName, format, Options.SampleRate);
}

TSound DecodeFile(const std::string& FileName, const TVoiceData& Data, TFileKind Kind) {
  try {
    return Decode(Data);
  } catch (const EVoiceDataError& e) {
    const int64_t header = Kind == TFileKind::Rmd ? static_cast<int64_t>(RmdHeaderBytes) : 0;
    throw EVoiceFileError(FileName, header + e.Offset(), e.Reason());
  }
}

// Writes the modem's bytes as an RMD or a headerless file; their playing time.
double WriteVoiceFile(const std::string& FileName, TFileKind Kind, const TVoiceData& Data) {
  if (Kind == TFileKind::Rmd)
    WriteRmdFile(FileName, Data);
  else
    WriteRawFile(FileName, Data);
  return Data.Seconds();
}

}  // namespace

TFileKind FileKindOf(std::string_view FileName) {
  if (EndsWithNoCase(FileName, ".wav")) return TFileKind::Wav;
  if (EndsWithNoCase(FileName, ".rmd")) return TFileKind::Rmd;
  return TFileKind::Raw;
}

double TVoiceData::Seconds() const { return Format ? PlayingSeconds(*Format, SampleRate, Bytes.size()) : 0; }

TSound Decode(const TVoiceData& Data) {
  return {DecodeAll(Data.Format->Format, Data.Bytes), Data.SampleRate};
}

TVoiceData Encode(const TSound& Sound, const TVoiceFormatInfo& Format, int32_t SampleRate,
                  TGsmFraming Framing) {
  const int32_t rate = SampleRate == 0 ? Format.DefaultRate : SampleRate;
  if (Format.FixedRate && rate != Format.DefaultRate) throw std::invalid_argument(OnlyRateText(Format));
  const TSound resampled = Resample(Sound, rate);
  return {&Format, rate, EncodeAll(Format.Format, resampled.Samples, Framing)};
}

TVoiceData ReadForPlaying(const std::string& FileName, const TVoiceFormatInfo& Format) {
  switch (FileKindOf(FileName)) {
    case TFileKind::Wav:
      return Encode(ReadWavFile(FileName), Format, 0, TGsmFraming::Played);
    case TFileKind::Raw:
      return ReadRawFile(FileName, Format);
    case TFileKind::Rmd:
      break;
  }
  TVoiceData data = ReadRmdFile(FileName);
  if (data.Format != &Format)
    throw EVoiceFileError(FileName, std::string("holds ") + std::string(data.Format->Name) +
                                        " voice data, but the modem is set to " + std::string(Format.Name));
  if (Format.Format == TVoiceFormat::Gsm) {
    try {
      data.Bytes = ReframeGsm(data.Bytes, TGsmFraming::Played);
    } catch (const EVoiceDataError& e) {
      throw EVoiceFileError(FileName, static_cast<int64_t>(RmdHeaderBytes) + e.Offset(), e.Reason());
    }
  }
  return data;
}

TSound ReadSoundFile(const std::string& FileName, const TConvertOptions& Options) {
  const TFileKind kind = FileKindOf(FileName);
  if (kind == TFileKind::Wav) return ReadWavFile(FileName);
  return DecodeFile(FileName, ReadVoiceFile(FileName, kind, Options), kind);
}

double ConvertSoundFile(const std::string& Input, const std::string& Output, const TConvertOptions& Options) {
  const TFileKind in = FileKindOf(Input);
  const TFileKind out = FileKindOf(Output);
  if (Options.SampleRate != 0 && (Options.SampleRate < MinSampleRate || Options.SampleRate > MaxSampleRate))
    throw EVoiceFileError(Output, "a sample rate of " + std::to_string(Options.SampleRate) + " Hz (" +
                                      std::to_string(MinSampleRate) + " to " + std::to_string(MaxSampleRate) +
                                      " Hz can be written)");
  TSound sound;
  const TVoiceFormatInfo* coded = nullptr;  // the input's format when it is the modem's bytes
  if (in == TFileKind::Wav) {
    sound = ReadWavFile(Input);
  } else {
    TVoiceData data = ReadVoiceFile(Input, in, Options);
    coded = data.Format;
    const bool same = out != TFileKind::Wav && (!Options.Format || Options.Format == data.Format) &&
                      (Options.SampleRate == 0 || Options.SampleRate == data.SampleRate);
    // The same format again: the bytes as they are, checked by decoding them once.
    sound = DecodeFile(Input, data, in);
    if (same) return WriteVoiceFile(Output, out, data);
  }
  if (out == TFileKind::Wav) {
    if (Options.SampleRate != 0) sound = Resample(sound, Options.SampleRate);
    WriteWavFile(Output, sound);
    return sound.Seconds();
  }
  const TVoiceFormatInfo& format = Options.Format ? *Options.Format : coded ? *coded : DefaultFormat();
  TVoiceData data;
  try {
    data = Encode(sound, format, Options.SampleRate);
  } catch (const std::invalid_argument& e) {
    throw EVoiceFileError(Output, e.what());
  }
  return WriteVoiceFile(Output, out, data);
}

}  // namespace modem::voice
