#pragma once
// Sound and the modem's bytes read and written in blocks, so that a file of any length takes the same
// memory: the readers of WAV, RMD and headerless files, the resampler between them and the writers.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "modem/voice/FileAccess.h"
#include "modem/voice/VoiceCodec.h"
#include "modem/voice/VoiceFiles.h"

namespace modem::voice {

// Samples read from a file, a block of at most kSoundBlock at a time.
class TSoundReader {
 public:
  virtual ~TSoundReader() = default;
  virtual int32_t SampleRate() const = 0;
  // The next samples replace Block; false (Block empty) at the end. Throws EVoiceFileError.
  virtual bool Next(std::vector<int16_t>& Block) = 0;
  // The same as floating point (full scale 1.0), which a reader of such samples gives without a
  // detour through 16 bits.
  virtual bool NextFloat(std::vector<float>& Block);
  // The samples there are in all, as far as the file says.
  virtual int64_t Length() const = 0;
};

constexpr size_t kSoundBlock = 8192;

// A WAV file of any PCM or floating-point kind, mixed down to mono.
std::unique_ptr<TSoundReader> OpenWavReader(const std::string& FileName);
// Source at SampleRate; Source itself when that is its rate.
std::unique_ptr<TSoundReader> Resampled(std::unique_ptr<TSoundReader> Source, int32_t SampleRate);

// The modem's bytes of an RMD or headerless file, in whole blocks of the format; the length is checked
// against the format's block before anything is read.
class TCodedFile {
 public:
  // A headerless file holds Format at SampleRate (0: the format's own rate); an RMD file says both.
  TCodedFile(const std::string& FileName, TFileKind Kind, const TVoiceFormatInfo& Format, int32_t SampleRate);
  const std::string& FileName() const { return input_.Name(); }
  const TVoiceFormatInfo& Format() const { return *format_; }
  int32_t SampleRate() const { return rate_; }
  // Bytes before the data, and of the data.
  int64_t HeaderBytes() const { return header_; }
  int64_t DataBytes() const { return data_; }
  // The next bytes replace Block; false (Block empty) at the end. Throws EVoiceFileError.
  bool Next(std::vector<uint8_t>& Block);
  // Decoding Bytes, just read, with a fault placed in the file.
  void Decode(TVoiceDecoder& Decoder, std::span<const uint8_t> Bytes, std::vector<int16_t>& Samples) const;

 private:
  TInputFile input_;
  const TVoiceFormatInfo* format_;
  int32_t rate_;
  int64_t header_ = 0;
  int64_t data_ = 0;
  int64_t read_ = 0;
  size_t chunk_ = 0;
};

// The sound of a coded file.
std::unique_ptr<TSoundReader> OpenCodedReader(std::unique_ptr<TCodedFile> File);

// Samples written into an output file in blocks.
class TSoundWriter {
 public:
  virtual ~TSoundWriter() = default;
  // Throws EVoiceFileError.
  virtual void Write(std::span<const int16_t> Samples) = 0;
  // Completes the file's content; the playing time written. Throws EVoiceFileError.
  virtual double Finish() = 0;
};

// A 16-bit mono WAV at SampleRate into Output.
std::unique_ptr<TSoundWriter> CreateWavSoundWriter(TOutputFile& Output, int32_t SampleRate);
// The modem's bytes of Format at SampleRate into Output, after an RMD header when Kind is Rmd.
std::unique_ptr<TSoundWriter> CreateCodedSoundWriter(TOutputFile& Output, TFileKind Kind,
                                                     const TVoiceFormatInfo& Format, int32_t SampleRate,
                                                     TGsmFraming Framing);

}  // namespace modem::voice
