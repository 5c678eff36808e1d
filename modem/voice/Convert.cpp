// Between sound and the modem's bytes, and between files of any kind, block by block.
#include <stdexcept>

#include "modem/voice/RmdHeader.h"
#include "modem/voice/SoundStreams.h"
#include "modem/voice/VoiceError.h"
#include "modem/voice/VoiceFiles.h"
#include "platform/rtl/Text.h"

namespace modem::voice {
namespace {

bool EndsWithNoCase(std::string_view S, std::string_view Tail) {
  // The length is compared first, since the unsigned subtraction would wrap for a name shorter
  // than the tail.
  return S.size() >= Tail.size() && rtl::SameText(S.substr(S.size() - Tail.size()), Tail);
}

// Why a format of one rate is refused at another.
std::string OnlyRateText(const TVoiceFormatInfo& Format) {
  return std::string(Format.Name) + " exists only at " + std::to_string(Format.DefaultRate) + " Hz";
}

// A headerless output without a format named must say it is one; "out.mp3" is not.
bool IsHeaderlessName(std::string_view FileName) { return EndsWithNoCase(FileName, ".raw"); }

// Used wherever neither the options nor a coded input name a format.
const TVoiceFormatInfo& DefaultFormat() { return FormatInfo(TVoiceFormat::Linear8U); }

// The modem's bytes of an RMD or headerless file.
std::unique_ptr<TCodedFile> OpenCodedFile(const std::string& FileName, TFileKind Kind,
                                          const TConvertOptions& Options) {
  const TVoiceFormatInfo& format = Options.Format ? *Options.Format : DefaultFormat();
  // Applies to headerless input only. Rate 0 passes, as it stands for the format's default.
  if (Kind == TFileKind::Raw && format.FixedRate && Options.SampleRate != 0 &&
      Options.SampleRate != format.DefaultRate)
    throw EVoiceFileError(FileName, OnlyRateText(format));
  // An RMD file takes its rate from its header, so the rate in the options is not used to read it.
  return std::make_unique<TCodedFile>(FileName, Kind, format,
                                      Kind == TFileKind::Raw ? Options.SampleRate : 0);
}

// The options matter for headerless input alone; WAV and RMD files describe themselves.
std::unique_ptr<TSoundReader> OpenSoundReader(const std::string& FileName, const TConvertOptions& Options) {
  const TFileKind kind = FileKindOf(FileName);
  if (kind == TFileKind::Wav) return OpenWavReader(FileName);
  return OpenCodedReader(OpenCodedFile(FileName, kind, Options));
}

// Collects the whole sound in memory, unlike ConvertSoundFile, which holds one block at a time.
TSound ReadAll(TSoundReader& Reader) {
  TSound sound;
  sound.SampleRate = Reader.SampleRate();
  std::vector<int16_t> block;
  while (Reader.Next(block)) sound.Samples.insert(sound.Samples.end(), block.begin(), block.end());
  return sound;
}

// The same format again: the bytes as they are, checked by decoding them.
double CopyVoiceFile(TCodedFile& Input, const std::string& Output, TFileKind Kind) {
  // Comes before the output is created, so a refused rate leaves the output untouched.
  if (Kind == TFileKind::Rmd) CheckRmdRate(Output, Input.SampleRate());
  TOutputFile output(Output, TFileAudience::Shared);
  if (Kind == TFileKind::Rmd) output.Write(RmdHeader(Input.Format(), Input.SampleRate()));
  // One decoder serves all chunks, because a codec's state can run across their borders.
  const std::unique_ptr<TVoiceDecoder> decoder = CreateDecoder(Input.Format().Format);
  std::vector<uint8_t> bytes;
  std::vector<int16_t> samples;
  int64_t copied = 0;
  while (Input.Next(bytes)) {
    // Decode appends; the samples serve only as a check and are dropped after each chunk.
    samples.clear();
    Input.Decode(*decoder, bytes, samples);
    // Written after decoding, so a chunk with invalid data throws before it reaches the output,
    // and Commit is never reached.
    output.Write(bytes);
    copied += static_cast<int64_t>(bytes.size());
  }
  output.Commit();
  return PlayingSeconds(Input.Format(), Input.SampleRate(), copied);
}

// Rate 0 means that none was asked for and passes; both limits are themselves allowed.
void CheckOutputRate(const std::string& Output, int32_t SampleRate) {
  if (SampleRate != 0 && (SampleRate < kMinSampleRate || SampleRate > kMaxSampleRate))
    throw EVoiceFileError(Output, "a sample rate of " + std::to_string(SampleRate) + " Hz (" +
                                      std::to_string(kMinSampleRate) + " to " +
                                      std::to_string(kMaxSampleRate) + " Hz can be written)");
}

}  // namespace

// Goes by the extension alone, ignoring case. Any other name counts as headerless, even "x.mp3".
TFileKind FileKindOf(std::string_view FileName) {
  if (EndsWithNoCase(FileName, ".wav")) return TFileKind::Wav;
  if (EndsWithNoCase(FileName, ".rmd")) return TFileKind::Rmd;
  return TFileKind::Raw;
}

double TVoiceData::Seconds() const { return Format ? PlayingSeconds(*Format, SampleRate, Bytes.size()) : 0; }

// Data.Format must not be null here, whereas Seconds accepts null and returns 0.
TSound Decode(const TVoiceData& Data) {
  return {DecodeAll(Data.Format->Format, Data.Bytes), Data.SampleRate};
}

// A rate of 0 selects the format's default. The result keeps a pointer to Format, which must
// therefore outlive it.
TVoiceData Encode(const TSound& Sound, const TVoiceFormatInfo& Format, int32_t SampleRate,
                  TGsmFraming Framing) {
  const int32_t rate = SampleRate == 0 ? Format.DefaultRate : SampleRate;
  // No file is involved, hence a plain invalid_argument instead of EVoiceFileError.
  if (Format.FixedRate && rate != Format.DefaultRate) throw std::invalid_argument(OnlyRateText(Format));
  const TSound resampled = Resample(Sound, rate);
  return {&Format, rate, EncodeAll(Format.Format, resampled.Samples, Framing)};
}

TSound ReadSoundFile(const std::string& FileName, const TConvertOptions& Options) {
  return ReadAll(*OpenSoundReader(FileName, Options));
}

// Picks one of two ways: modem bytes whose format and rate stay the same are copied, everything
// else is decoded, resampled and written anew. Returns the playing time of the output in seconds.
double ConvertSoundFile(const std::string& Input, const std::string& Output, const TConvertOptions& Options) {
  const TFileKind in = FileKindOf(Input);
  const TFileKind out = FileKindOf(Output);
  CheckOutputRate(Output, Options.SampleRate);
  // Naming a format lifts this check, so any extension will then do for a headerless file.
  if (out == TFileKind::Raw && Options.Format == nullptr && !IsHeaderlessName(Output))
    throw EVoiceFileError(Output,
                          "the extension does not say what to write (.wav, .rmd or .raw); name the format "
                          "of a headerless file");
  std::unique_ptr<TSoundReader> reader;
  const TVoiceFormatInfo* coded = nullptr;  // the input's format when it is the modem's bytes
  if (in == TFileKind::Wav) {
    reader = OpenWavReader(Input);
  } else {
    std::unique_ptr<TCodedFile> file = OpenCodedFile(Input, in, Options);
    coded = &file->Format();
    // Copying avoids the loss of a second encoding. Formats are compared by address, so
    // Options.Format must point to the very description the file uses.
    if (out != TFileKind::Wav && (!Options.Format || Options.Format == coded) &&
        (Options.SampleRate == 0 || Options.SampleRate == file->SampleRate()))
      return CopyVoiceFile(*file, Output, out);
    // The file object moves to the reader as a whole, so coded stays usable below.
    reader = OpenCodedReader(std::move(file));
  }
  // Created once the input has been opened and its block length checked, so an unusable input does
  // not touch the output.
  TOutputFile output(Output, TFileAudience::Shared);
  // Declared after output, to which it holds a reference, so it is destroyed first.
  std::unique_ptr<TSoundWriter> writer;
  if (out == TFileKind::Wav) {
    // WAV output keeps the input's rate unless another is asked for. The rate is fetched before
    // the reader is moved away.
    const int32_t rate = Options.SampleRate != 0 ? Options.SampleRate : reader->SampleRate();
    reader = Resampled(std::move(reader), rate);
    writer = CreateWavSoundWriter(output, rate);
  } else {
    // The named format wins, then the input's own; a WAV input with none named becomes Linear8U.
    const TVoiceFormatInfo& format = Options.Format ? *Options.Format : coded ? *coded : DefaultFormat();
    // Unlike WAV output, rate 0 here means the format's default, so the sound may be resampled
    // although no rate was given.
    const int32_t rate = Options.SampleRate == 0 ? format.DefaultRate : Options.SampleRate;
    if (format.FixedRate && rate != format.DefaultRate) throw EVoiceFileError(Output, OnlyRateText(format));
    writer = CreateCodedSoundWriter(output, out, format, rate, TGsmFraming::Recorded);
    reader = Resampled(std::move(reader), rate);
  }
  std::vector<int16_t> block;
  while (reader->Next(block)) writer->Write(block);
  // Finish writes the last block and whatever is still buffered, so it has to precede Commit.
  const double seconds = writer->Finish();
  output.Commit();
  return seconds;
}

}  // namespace modem::voice
