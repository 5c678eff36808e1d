// RMD files: "RMD1", the modem type (16 bytes, NUL-padded), the compression number and the sample rate
// (16 bits each, big-endian; a rate of 0 is the format's own), the bits per sample, 7 zero bytes.
#include <cstring>

#include "modem/voice/FileAccess.h"
#include "modem/voice/VoiceError.h"
#include "modem/voice/VoiceFiles.h"

namespace modem::voice {
namespace {

constexpr char Signature[] = "RMD1";
constexpr size_t TypeOffset = 4;
constexpr size_t TypeBytes = 16;
constexpr size_t CompressionOffset = 20;
constexpr size_t RateOffset = 22;
constexpr size_t BitsOffset = 24;

// Bytes 1F 40 give 0x1F40, or 8000.
int32_t BigEndian16(const uint8_t* b) { return (b[0] << 8) | b[1]; }

}  // namespace

// The vector starts out zeroed, which supplies the type's padding and the closing zero bytes.
// SampleRate must fit in 16 bits, since higher bits are lost here; WriteRmdFile checks that before
// calling.
std::vector<uint8_t> RmdHeader(const TVoiceFormatInfo& Format, int32_t SampleRate) {
  std::vector<uint8_t> header(RmdHeaderBytes, 0);
  std::memcpy(header.data(), Signature, 4);
  // At most 15 characters are copied, so the type field always ends in a NUL.
  std::memcpy(header.data() + TypeOffset, Format.RmdModemType.data(),
              std::min(Format.RmdModemType.size(), TypeBytes - 1));
  header[CompressionOffset] = static_cast<uint8_t>(Format.RmdCompression >> 8);
  header[CompressionOffset + 1] = static_cast<uint8_t>(Format.RmdCompression);
  header[RateOffset] = static_cast<uint8_t>(SampleRate >> 8);
  header[RateOffset + 1] = static_cast<uint8_t>(SampleRate);
  header[BitsOffset] = static_cast<uint8_t>(Format.BitsPerSample);
  return header;
}

TVoiceData ReadRmdFile(const std::string& FileName) {
  std::vector<uint8_t> bytes = TInputFile(FileName).ReadAll();
  if (bytes.size() < RmdHeaderBytes)
    throw EVoiceFileError(FileName, static_cast<int64_t>(bytes.size()), "truncated RMD header (32 bytes)");
  if (std::memcmp(bytes.data(), Signature, 4) != 0)
    throw EVoiceFileError(FileName, 0, "not an RMD file (no RMD1)");
  const char* type = reinterpret_cast<const char*>(bytes.data() + TypeOffset);
  // A type that fills all 16 bytes has no NUL, so the length is bounded by the field.
  const std::string modem(type, strnlen(type, TypeBytes));
  const int32_t compression = BigEndian16(bytes.data() + CompressionOffset);
  TVoiceData data;
  // Modem type and compression number are looked up together as a pair.
  data.Format = FindRmdFormat(modem, compression);
  if (data.Format == nullptr)
    throw EVoiceFileError(
        FileName, TypeOffset,
        "unknown voice format: modem type '" + modem + "', compression " + std::to_string(compression));
  const int32_t rate = BigEndian16(bytes.data() + RateOffset);
  // The stored 0 is resolved here, so callers get a usable rate, and the fixed-rate check below
  // accepts it.
  data.SampleRate = rate == 0 ? data.Format->DefaultRate : rate;
  if (data.Format->FixedRate && data.SampleRate != data.Format->DefaultRate)
    throw EVoiceFileError(FileName, RateOffset,
                          std::string(data.Format->Name) + " at " + std::to_string(rate) + " Hz: only " +
                              std::to_string(data.Format->DefaultRate) + " Hz exists");
  // Offsets in Bytes start after the header from here on; code that reports file positions adds
  // RmdHeaderBytes back.
  bytes.erase(bytes.begin(), bytes.begin() + RmdHeaderBytes);
  data.Bytes = std::move(bytes);
  return data;
}

void WriteRmdFile(const std::string& FileName, const TVoiceData& Data) {
  // Zero is refused because a reader would take it as the format's default rate. The check
  // precedes TOutputFile, so nothing is created for a bad rate.
  if (Data.SampleRate < 1 || Data.SampleRate > 0xFFFF)
    throw EVoiceFileError(FileName,
                          "an RMD file cannot hold a rate of " + std::to_string(Data.SampleRate) + " Hz");
  TOutputFile output(FileName);
  output.Write(RmdHeader(*Data.Format, Data.SampleRate));
  output.Write(Data.Bytes);
  output.Commit();
}

// A raw file has no header, so format and rate are the caller's word and the content is not
// checked here.
TVoiceData ReadRawFile(const std::string& FileName, const TVoiceFormatInfo& Format, int32_t SampleRate) {
  return {&Format, SampleRate == 0 ? Format.DefaultRate : SampleRate, TInputFile(FileName).ReadAll()};
}

// Format and rate are not stored, so a reader has to be told them again.
void WriteRawFile(const std::string& FileName, const TVoiceData& Data) {
  TOutputFile output(FileName);
  output.Write(Data.Bytes);
  output.Commit();
}

}  // namespace modem::voice
