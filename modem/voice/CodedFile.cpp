// The modem's bytes of RMD and headerless files, read in whole blocks, and their sound.
#include "modem/voice/BlockCodec.h"
#include "modem/voice/RmdHeader.h"
#include "modem/voice/SoundStreams.h"
#include "modem/voice/VoiceError.h"

namespace modem::voice {
namespace {

// An upper limit for one read; the constructor of TCodedFile rounds it down to whole blocks.
constexpr size_t kChunkBytes = 65536;

std::string CutText(const TVoiceFormatInfo& Format) {
  return "truncated inside a " + std::string(Format.Name) + " block";
}

// Pulls chunks from the file through a single decoder, so codec state carries over from one chunk
// to the next.
class TCodedReader final : public TSoundReader {
 public:
  explicit TCodedReader(std::unique_ptr<TCodedFile> File)
      : file_(std::move(File)), decoder_(CreateDecoder(file_->Format().Format)) {}
  int32_t SampleRate() const override { return file_->SampleRate(); }
  int64_t Length() const override {
    const TVoiceFormatInfo& format = file_->Format();
    // Whole blocks times the samples in each, known without decoding anything.
    return file_->DataBytes() / format.BlockBytes * format.BlockSamples;
  }
  // Replaces Block with the next samples. A short read may complete no block, so the loop reads
  // on; true therefore always comes with at least one sample, and false means the end.
  bool Next(std::vector<int16_t>& Block) override {
    Block.clear();
    while (Block.empty()) {
      if (!file_->Next(bytes_)) {
        // A file that shrank while it was read.
        if (decoder_->Pending() > 0)
          throw EVoiceFileError(
              file_->FileName(),
              file_->HeaderBytes() + decoder_->Offset() - static_cast<int64_t>(decoder_->Pending()),
              CutText(file_->Format()));
        return false;
      }
      file_->Decode(*decoder_, bytes_, Block);
    }
    return true;
  }

 private:
  // Declared before decoder_, because the constructor asks file_ for the format when it creates
  // the decoder.
  std::unique_ptr<TCodedFile> file_;
  std::unique_ptr<TVoiceDecoder> decoder_;
  std::vector<uint8_t> bytes_;
};

}  // namespace

// Format and SampleRate describe a headerless file, where rate 0 means the format's default; for
// RMD the header's values replace both.
TCodedFile::TCodedFile(const std::string& FileName, TFileKind Kind, const TVoiceFormatInfo& Format,
                       int32_t SampleRate)
    : input_(FileName), format_(&Format), rate_(SampleRate == 0 ? Format.DefaultRate : SampleRate) {
  if (Kind == TFileKind::Rmd) {
    uint8_t header[kRmdHeaderBytes];
    const size_t got = input_.ReadAt(0, header, sizeof header);
    // A file shorter than the header passes on just the bytes that were read, leaving the verdict
    // to the parser.
    const TRmdContent content = ParseRmdHeader(FileName, {header, got});
    format_ = content.Format;
    rate_ = content.SampleRate;
    header_ = static_cast<int64_t>(kRmdHeaderBytes);
  }
  data_ = input_.Size() - header_;
  // The length is checked before anything of the data is read, so a file of another kind is refused at
  // once, whatever its size.
  size_t block = static_cast<size_t>(format_->BlockBytes);
  // GSM data comes in two frame lengths, told apart by the first byte. An empty file has no such
  // byte and keeps the format's own block size.
  if (format_->Format == TVoiceFormat::Gsm && data_ > 0) {
    uint8_t first = 0;
    input_.ReadAt(header_, &first, 1);
    try {
      block = GsmBlockBytes(first, 0);
    } catch (const EVoiceDataError& e) {
      throw EVoiceFileError(FileName, header_, e.Reason());
    }
  }
  // With 33-byte blocks, 100 data bytes hold 99 whole ones, and the error names the position 99
  // bytes after the header.
  const int64_t whole = data_ - data_ % static_cast<int64_t>(block);
  if (whole != data_) throw EVoiceFileError(FileName, header_ + whole, CutText(*format_));
  // For 33-byte blocks this is 1985 * 33 = 65505 bytes.
  chunk_ = kChunkBytes / block * block;
}

// Reads on from where the last call stopped. Block shrinks to what arrived, and false means that
// nothing did, either at the end or because the file became shorter.
bool TCodedFile::Next(std::vector<uint8_t>& Block) {
  const auto want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(chunk_), data_ - read_));
  Block.resize(want);
  const size_t got = want == 0 ? 0 : input_.ReadAt(header_ + read_, Block.data(), want);
  Block.resize(got);
  read_ += static_cast<int64_t>(got);
  return got > 0;
}

// Turns a decoder's error, counted from the first data byte, into a position in the file. This
// holds only for a decoder fed with this file's data from the start.
void TCodedFile::Decode(TVoiceDecoder& Decoder, std::span<const uint8_t> Bytes,
                        std::vector<int16_t>& Samples) const {
  try {
    Decoder.Decode(Bytes, Samples);
  } catch (const EVoiceDataError& e) {
    throw EVoiceFileError(FileName(), header_ + e.Offset(), e.Reason());
  }
}

// File must not have been read from yet: the new decoder has to see the data from its first byte.
std::unique_ptr<TSoundReader> OpenCodedReader(std::unique_ptr<TCodedFile> File) {
  return std::make_unique<TCodedReader>(std::move(File));
}

}  // namespace modem::voice
