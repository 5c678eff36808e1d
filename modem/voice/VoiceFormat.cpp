/*
 * Answers questions about voice formats from one constant table. FormatInfo goes straight to a row
 * by the enum's value; the Find functions scan from the top and give the first match. What they
 * return points into the table, which lasts as long as the program, so callers may keep it. Data
 * rates and playing times follow from a row's block sizes, not from its bits per sample.
 */
#include "modem/voice/VoiceFormat.h"

#include <algorithm>
#include <array>

#include "platform/rtl/Text.h"

namespace modem::voice {
namespace {

constexpr std::string_view kUsRobotics = "US Robotics";
constexpr std::string_view kV253Modem = "V253modem";

// US Robotics GSM frames are 38 bytes for 160 samples: 2 header bytes, a 33-byte GSM 06.10 frame and 3
// trailer bytes. The ADPCM formats are G.726 at 16, 24 and 32 kbit/s.
constexpr std::array<TVoiceFormatInfo, 10> kTable{{
    {TVoiceFormat::Gsm, "gsm", "US Robotics GSM 06.10", 8, 160, 38, 8000, true, 1, kUsRobotics, 1, ""},
    {TVoiceFormat::Adpcm2, "adpcm2", "US Robotics ADPCM, 2 bits a sample (G.726 16 kbit/s)", 2, 4, 1, 8000,
     true, 2, kUsRobotics, 2, ""},
    {TVoiceFormat::Adpcm3, "adpcm3", "US Robotics ADPCM, 3 bits a sample (G.726 24 kbit/s)", 3, 8, 3, 8000,
     true, 3, kUsRobotics, 3, ""},
    {TVoiceFormat::Adpcm4, "adpcm4", "US Robotics ADPCM, 4 bits a sample (G.721)", 4, 2, 1, 8000, true, 4,
     kUsRobotics, 4, ""},
    {TVoiceFormat::Linear8U, "linear8u", "8-bit unsigned linear PCM", 8, 1, 1, 8000, false, 0, kV253Modem, 8,
     "UNSIGNED PCM"},
    {TVoiceFormat::Linear8S, "linear8s", "8-bit signed linear PCM", 8, 1, 1, 8000, false, 0, kV253Modem, 9,
     "SIGNED PCM"},
    {TVoiceFormat::Linear16, "linear16", "16-bit signed linear PCM, little-endian", 16, 1, 2, 8000, false, 0,
     kV253Modem, 12, "SIGNED PCM"},
    {TVoiceFormat::Ulaw, "ulaw", "G.711 u-law", 8, 1, 1, 8000, false, 0, kV253Modem, 6, "G.711U"},
    {TVoiceFormat::Alaw, "alaw", "G.711 A-law", 8, 1, 1, 8000, false, 0, kV253Modem, 7, "G.711A"},
    {TVoiceFormat::Ima4, "ima4", "4-bit IMA ADPCM", 4, 2, 1, 8000, false, 0, kV253Modem, 5, "IMA ADPCM"},
}};
// FormatInfo uses the enum's value as the index, so a row out of place would pass one format off
// as another. This stops the build instead.
static_assert(
    [] {
      for (size_t i = 0; i < kTable.size(); ++i)
        if (static_cast<size_t>(kTable[i].Format) != i) return false;
      return true;
    }(),
    "the table follows the order of TVoiceFormat");

// RMD files written by other tools spell the modem type with an underscore too ("US_Robotics").
bool SameModemType(std::string_view A, std::string_view B) {
  // Texts of different length are unequal, and case counts here, unlike in the look-ups through
  // SameText.
  return std::ranges::equal(
      A, B, [](char X, char Y) { return X == Y || (X == '_' && Y == ' ') || (X == ' ' && Y == '_'); });
}

}  // namespace

std::span<const TVoiceFormatInfo> VoiceFormats() { return kTable; }

TLineFormat Completed(TLineFormat Format) {
  // The values come from the linear8u row whatever Format.Format is, and a field already above 0
  // stays: a rate of 0 with 16 bits becomes 8000 with 16 bits.
  const TVoiceFormatInfo& unsettled = FormatInfo(kDefaultLineFormat);
  if (Format.SampleRate <= 0) Format.SampleRate = unsettled.DefaultRate;
  if (Format.BitsPerSample <= 0) Format.BitsPerSample = unsettled.BitsPerSample;
  return Format;
}

// There is no range check: Format must be one of the enumerators.
const TVoiceFormatInfo& FormatInfo(TVoiceFormat Format) { return kTable[static_cast<size_t>(Format)]; }

const TVoiceFormatInfo* FindVoiceFormat(std::string_view Name) {
  const auto it =
      std::ranges::find_if(kTable, [&](const TVoiceFormatInfo& F) { return rtl::SameText(F.Name, Name); });
  return it == kTable.end() ? nullptr : &*it;
}

const TVoiceFormatInfo* FindUsRoboticsCompression(int32_t Compression) {
  const auto it = std::ranges::find_if(kTable, [&](const TVoiceFormatInfo& F) {
    // Rows without a number hold 0, so without the first test a Compression of 0 would find
    // linear8u.
    return F.UsRoboticsCompression != 0 && F.UsRoboticsCompression == Compression;
  });
  return it == kTable.end() ? nullptr : &*it;
}

const TVoiceFormatInfo* FindRmdFormat(std::string_view ModemType, int32_t Compression) {
  const auto it = std::ranges::find_if(kTable, [&](const TVoiceFormatInfo& F) {
    // The number must go with its modem type: 8 finds linear8u under "V253modem" and nothing under
    // "US Robotics".
    return F.RmdCompression == Compression && SameModemType(F.RmdModemType, ModemType);
  });
  return it == kTable.end() ? nullptr : &*it;
}

const TVoiceFormatInfo* FindV253Method(std::string_view Name, int32_t BitsPerSample) {
  const auto it = std::ranges::find_if(kTable, [&](const TVoiceFormatInfo& F) {
    // linear8s and linear16 share the name "SIGNED PCM", so the sample size decides between them.
    return !F.V253Method.empty() && rtl::SameText(F.V253Method, Name) && F.BitsPerSample == BitsPerSample;
  });
  return it == kTable.end() ? nullptr : &*it;
}

double BytesPerSecond(const TVoiceFormatInfo& Format, int32_t SampleRate) {
  // GSM at 8000 samples a second gives 8000 * 38 / 160 = 1900 bytes. The product is a double, so
  // fractions are kept.
  return static_cast<double>(SampleRate) * Format.BlockBytes / Format.BlockSamples;
}

double PlayingSeconds(const TVoiceFormatInfo& Format, int32_t SampleRate, int64_t ByteCount) {
  const double rate = BytesPerSecond(Format, SampleRate);
  // A rate of 0 gives 0 seconds instead of a division by zero; 19000 bytes of GSM at 8000 give 10
  // seconds.
  return rate > 0 ? static_cast<double>(ByteCount) / rate : 0;
}

}  // namespace modem::voice
