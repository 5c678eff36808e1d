// RMD files: "RMD1", the modem type (16 bytes, NUL-padded), the compression number and the sample rate
// (16 bits each, big-endian; a rate of 0 is the format's own), the bits per sample, 7 zero bytes.
#include <cstring>

#include "modem/voice/RmdHeader.h"
#include "modem/voice/SoundStreams.h"
#include "modem/voice/VoiceError.h"
#include "platform/rtl/EscapedText.h"

namespace modem::voice {
namespace {

constexpr char kSignature[] = "RMD1";
constexpr size_t kTypeOffset = 4;
constexpr size_t kTypeBytes = 16;
constexpr size_t kCompressionOffset = 20;
constexpr size_t kRateOffset = 22;
constexpr size_t kBitsOffset = 24;

// The bytes widen to int before the shift, so the result is 0 to 65535 and never negative: 1F 40
// gives 8000.
int32_t BigEndian16(const uint8_t* B) { return (B[0] << 8) | B[1]; }

// The bytes of a file read whole, for the functions that hand back all of its data at once.
std::vector<uint8_t> AllBytes(TCodedFile& File) {
  // Starts wherever File stands, so it returns all of the data only for a file from which nothing
  // has been read.
  std::vector<uint8_t> all;
  all.reserve(static_cast<size_t>(File.DataBytes()));
  std::vector<uint8_t> block;
  while (File.Next(block)) all.insert(all.end(), block.begin(), block.end());
  return all;
}

}  // namespace

std::vector<uint8_t> RmdHeader(const TVoiceFormatInfo& Format, int32_t SampleRate) {
  // Starting from zeros supplies the padding after the modem type and the unused bytes at the end.
  std::vector<uint8_t> header(kRmdHeaderBytes, 0);
  std::memcpy(header.data(), kSignature, 4);
  // Copies at most 15 characters, so that a NUL always ends the field.
  std::memcpy(header.data() + kTypeOffset, Format.RmdModemType.data(),
              std::min(Format.RmdModemType.size(), kTypeBytes - 1));
  header[kCompressionOffset] = static_cast<uint8_t>(Format.RmdCompression >> 8);
  header[kCompressionOffset + 1] = static_cast<uint8_t>(Format.RmdCompression);
  // Keeps the low 16 bits only, so the rate must have passed CheckRmdRate first: 70000 would be
  // stored as 4464.
  header[kRateOffset] = static_cast<uint8_t>(SampleRate >> 8);
  header[kRateOffset + 1] = static_cast<uint8_t>(SampleRate);
  header[kBitsOffset] = static_cast<uint8_t>(Format.BitsPerSample);
  return header;
}

TRmdContent ParseRmdHeader(const std::string& FileName, std::span<const uint8_t> Header) {
  // Has to come first, since the fixed offsets below are read without further checks. The offset
  // reported is where the bytes run out.
  if (Header.size() < kRmdHeaderBytes)
    throw EVoiceFileError(FileName, static_cast<int64_t>(Header.size()), "truncated RMD header (32 bytes)");
  // Four bytes, leaving out the NUL that ends the constant but is not in the file.
  if (std::memcmp(Header.data(), kSignature, 4) != 0)
    throw EVoiceFileError(FileName, 0, "not an RMD file (no RMD1)");
  const char* type = reinterpret_cast<const char*>(Header.data() + kTypeOffset);
  // strnlen stops at the field's end, so a type that fills all 16 bytes without a NUL is read
  // correctly too.
  const std::string modem(type, strnlen(type, kTypeBytes));
  const int32_t compression = BigEndian16(Header.data() + kCompressionOffset);
  TRmdContent content;
  // Modem type and compression number pick the format together; neither is enough alone.
  content.Format = FindRmdFormat(modem, compression);
  if (content.Format == nullptr)
    throw EVoiceFileError(FileName, kTypeOffset,
                          "unknown voice format: modem type '" + rtl::EscapedText(modem) + "', compression " +
                              std::to_string(compression));
  const int32_t rate = BigEndian16(Header.data() + kRateOffset);
  // The default is filled in before the check below, so a stored 0 passes even for a format with a
  // fixed rate.
  content.SampleRate = rate == 0 ? content.Format->DefaultRate : rate;
  if (content.Format->FixedRate && content.SampleRate != content.Format->DefaultRate)
    throw EVoiceFileError(FileName, kRateOffset,
                          std::string(content.Format->Name) + " at " + std::to_string(rate) + " Hz: only " +
                              std::to_string(content.Format->DefaultRate) + " Hz exists");
  return content;
}

TVoiceData ReadRmdFile(const std::string& FileName) {
  // Linear8U merely fills the parameter: an RMD file's header decides, which is why the result
  // takes format and rate from the file object.
  TCodedFile file(FileName, TFileKind::Rmd, FormatInfo(TVoiceFormat::Linear8U), 0);
  return {&file.Format(), file.SampleRate(), AllBytes(file)};
}

void WriteRmdFile(const std::string& FileName, const TVoiceData& Data) {
  // Precedes the output's creation, so a refused rate leaves the disk untouched, and it keeps
  // RmdHeader from cutting the rate short.
  CheckRmdRate(FileName, Data.SampleRate);
  // Takes the default audience, Private: the result is readable by its owner only, even where it
  // replaces a file with a wider mode.
  TOutputFile output(FileName);
  output.Write(RmdHeader(*Data.Format, Data.SampleRate));
  output.Write(Data.Bytes);
  output.Commit();
}

void CheckRmdRate(const std::string& FileName, int32_t SampleRate) {
  // 0 would fit the field but is refused, because ParseRmdHeader reads it as the format's own
  // rate.
  if (SampleRate < 1 || SampleRate > 0xFFFF)
    throw EVoiceFileError(FileName,
                          "an RMD file cannot hold a rate of " + std::to_string(SampleRate) + " Hz");
}

TVoiceData ReadRawFile(const std::string& FileName, const TVoiceFormatInfo& Format, int32_t SampleRate) {
  TCodedFile file(FileName, TFileKind::Raw, Format, SampleRate);
  // Takes the rate from the file object, where a SampleRate of 0 has become the format's own.
  return {&Format, file.SampleRate(), AllBytes(file)};
}

// Neither format nor rate is stored, so whoever reads the file back must supply both to
// ReadRawFile.
void WriteRawFile(const std::string& FileName, const TVoiceData& Data) {
  TOutputFile output(FileName);
  output.Write(Data.Bytes);
  output.Commit();
}

}  // namespace modem::voice
