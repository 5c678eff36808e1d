#pragma once
/// \file
/// Voice files: WAV (any PCM or floating-point WAV in, 16-bit mono PCM out), RMD (a 32-byte header naming
/// the modem's format, then the modem's bytes) and headerless files of the modem's bytes. Every function
/// throws EVoiceFileError naming the file (and the offset, where the data went wrong); a file is written
/// under a temporary name and renamed into place once complete, so a failure leaves no half-written file.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modem/voice/VoiceCodec.h"
#include "modem/voice/VoiceFormat.h"

namespace modem::voice {

/// The kinds of voice file: WAV, RMD and headerless.
enum class TFileKind : uint8_t { Wav, Rmd, Raw };

/// By the extension, without case: ".wav", ".rmd", anything else headerless.
TFileKind FileKindOf(std::string_view FileName);

///@{
/// The sample rates a sound may have, in and out: a file of 1 Hz would grow eight thousand times on its
/// way to the modem.
constexpr int32_t kMinSampleRate = 1000;
constexpr int32_t kMaxSampleRate = 768000;
///@}

/// Mono 16-bit samples.
struct TSound {
  std::vector<int16_t> Samples;  ///< the samples, in the order they are played
  int32_t SampleRate = 8000;     ///< samples a second

  /// The playing time.
  double Seconds() const { return SampleRate > 0 ? static_cast<double>(Samples.size()) / SampleRate : 0; }
};

/// The modem's bytes in one format.
struct TVoiceData {
  const TVoiceFormatInfo* Format = nullptr;  ///< the format of Bytes
  int32_t SampleRate = 8000;                 ///< samples a second
  std::vector<uint8_t> Bytes;                ///< the modem's bytes

  /// The playing time.
  double Seconds() const;
};

///@{
/// The RMD header: the format and the rate of the data that follow it.
constexpr size_t kRmdHeaderBytes = 32;
std::vector<uint8_t> RmdHeader(const TVoiceFormatInfo& Format, int32_t SampleRate);
///@}

/// The sound of a WAV file, mixed down to mono.
TSound ReadWavFile(const std::string& FileName);
/// The data of an RMD file in the format its header names.
TVoiceData ReadRmdFile(const std::string& FileName);
/// A headerless file holds Format at SampleRate (0: the format's own rate).
TVoiceData ReadRawFile(const std::string& FileName, const TVoiceFormatInfo& Format, int32_t SampleRate = 0);

/// Writes Sound as a 16-bit mono PCM WAV file.
void WriteWavFile(const std::string& FileName, const TSound& Sound);
/// Writes Data as an RMD file: the header of its format and rate, then its bytes.
void WriteRmdFile(const std::string& FileName, const TVoiceData& Data);
/// Writes Data's bytes alone.
void WriteRawFile(const std::string& FileName, const TVoiceData& Data);

/// Sound at another rate (libsamplerate); the same sound when the rate is its own.
TSound Resample(const TSound& Sound, int32_t SampleRate);
/// Decoding throws EVoiceDataError, with the offset in Data.Bytes.
TSound Decode(const TVoiceData& Data);
/// Resampled to SampleRate (0: the format's own rate) and encoded; a rate the format cannot carry is
/// refused with std::invalid_argument.
TVoiceData Encode(const TSound& Sound, const TVoiceFormatInfo& Format, int32_t SampleRate = 0,
                  TGsmFraming Framing = TGsmFraming::Recorded);

/// The modem's bytes for playing FileName to a modem set to Format, in its framing for playing: a WAV
/// is converted, an RMD must hold Format (refused otherwise), a headerless file is taken as it is. An
/// RMD or headerless file must decode as Format.
TVoiceData ReadForPlaying(const std::string& FileName, const TVoiceFormatInfo& Format);

/// The modem's bytes of a file for playing, handed out block by block, so that a file of any length
/// takes the same memory.
class TPlayData {
 public:
  virtual ~TPlayData() = default;
  /// The next bytes replace Block; false (Block empty) at the end. Throws EVoiceFileError.
  virtual bool Next(std::vector<uint8_t>& Block) = 0;
  /// The modem's bytes there are in all, as far as the file says.
  virtual int64_t Bytes() const = 0;
  /// Their playing time.
  virtual double Seconds() const = 0;
};

/// FileName opened for playing as ReadForPlaying reads it. Everything about the file that can be
/// checked is checked here, before the first byte is played: an RMD or headerless file is decoded once.
std::unique_ptr<TPlayData> OpenForPlaying(const std::string& FileName, const TVoiceFormatInfo& Format);

/// What a conversion does with a file that does not say its format (headerless) and with the output.
struct TConvertOptions {
  /// The format of a headerless input, and the one that an RMD or headerless output is written in;
  /// nullptr: the input's own format (linear8u for a headerless input or a WAV).
  const TVoiceFormatInfo* Format = nullptr;
  /// The rate of the output (and of a headerless input); 0: the input's own rate.
  int32_t SampleRate = 0;
};

/// Any file of the three kinds as sound; a headerless one holds Options' format.
TSound ReadSoundFile(const std::string& FileName, const TConvertOptions& Options = {});
/// Converts between any two kinds, block by block; returns the playing time of what was written, in
/// seconds. An output whose name says no kind (neither .wav, .rmd nor .raw) needs Options.Format. The
/// output follows the umask, and one that replaces a file keeps that file's mode.
double ConvertSoundFile(const std::string& Input, const std::string& Output,
                        const TConvertOptions& Options = {});

}  // namespace modem::voice
