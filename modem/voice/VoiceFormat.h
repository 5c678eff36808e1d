#pragma once
/// \file
/// The voice formats a modem records and plays, in one table: each format's name, how its samples are
/// packed, and the numbers the drivers and RMD files use for it.
#include <cstdint>
#include <span>
#include <string_view>

namespace modem::voice {

/// The voice formats, in the order of the table (VoiceFormats()).
enum class TVoiceFormat : uint8_t {
  Gsm,
  Adpcm2,
  Adpcm3,
  Adpcm4,
  Linear8U,
  Linear8S,
  Linear16,
  Ulaw,
  Alaw,
  Ima4
};

/// One format of the table.
struct TVoiceFormatInfo {
  TVoiceFormat Format;           ///< which format this row describes
  std::string_view Name;         ///< what users type: "gsm", "linear8u", ...
  std::string_view Description;  ///< for listings: "US Robotics GSM 06.10", ...
  int32_t BitsPerSample;         ///< as the RMD header and the drivers count it (GSM: 8)
  ///@{
  /// The smallest whole piece of data: BlockBytes bytes carry BlockSamples samples.
  int32_t BlockSamples;
  int32_t BlockBytes;
  int32_t DefaultRate;  ///< samples a second
  bool FixedRate;       ///< the codec works only at DefaultRate
  ///@}
  /// The US Robotics driver's compression number (TUSRobotics::SetCompression), 0 for none.
  int32_t UsRoboticsCompression;
  ///@{
  /// How an RMD file names the format: its modem type and compression number.
  std::string_view RmdModemType;
  int32_t RmdCompression;
  ///@}
  /// The name a V.253 modem gives the method in its AT+VSM=? list (with BitsPerSample); empty for none.
  std::string_view V253Method;
};

/// The format of a line whose driver names none (IS-101 leaves the modem's setting as it is), and the
/// rate and sample size of a line whose driver leaves them open: 8000 samples a second of 8 bits.
inline constexpr TVoiceFormat kDefaultLineFormat = TVoiceFormat::Linear8U;

/// A voice format as the line carries it: the format of the table and the values its driver settled
/// (SetCompression's compression number, sample rate and bits per sample, as DataLengthToTime takes them).
struct TLineFormat {
  TVoiceFormat Format = kDefaultLineFormat;  ///< what the data are
  int32_t Compression = 0;                   ///< the driver's number for them
  int32_t SampleRate = 0;                    ///< samples a second
  int32_t BitsPerSample = 0;                 ///< as the driver counts them (GSM: 8)
};

/// Format with the rate and sample size a driver left at 0 as kDefaultLineFormat has them.
TLineFormat Completed(TLineFormat Format);

/// Every format, in the order of TVoiceFormat.
std::span<const TVoiceFormatInfo> VoiceFormats();
/// The row of Format.
const TVoiceFormatInfo& FormatInfo(TVoiceFormat Format);

///@{
/// Look-ups by name, by the US Robotics compression number, by an RMD file's modem type and
/// compression; they give nullptr when nothing matches. Names compare without case.
const TVoiceFormatInfo* FindVoiceFormat(std::string_view Name);
const TVoiceFormatInfo* FindUsRoboticsCompression(int32_t Compression);
const TVoiceFormatInfo* FindRmdFormat(std::string_view ModemType, int32_t Compression);
///@}
/// The format of a V.253 method by its listed name and bits per sample ("SIGNED PCM", 16).
const TVoiceFormatInfo* FindV253Method(std::string_view Name, int32_t BitsPerSample);

///@{
/// The format's data rate and the playing time of ByteCount bytes of it at SampleRate.
double BytesPerSecond(const TVoiceFormatInfo& Format, int32_t SampleRate);
double PlayingSeconds(const TVoiceFormatInfo& Format, int32_t SampleRate, int64_t ByteCount);
///@}

}  // namespace modem::voice
