// Files opened for playing: a WAV converted block by block, an RMD or headerless file checked whole and
// then read block by block (US Robotics GSM of an RMD file in the modem's framing for playing).
#include "modem/voice/SoundStreams.h"
#include "modem/voice/VoiceError.h"

namespace modem::voice {
namespace {

// Chains reader, resampler and encoder: each Next pulls one block of samples at the modem's rate
// and encodes it with the framing for playing.
class TConvertedPlayData final : public TPlayData {
 public:
  TConvertedPlayData(const std::string& FileName, const TVoiceFormatInfo& Format)
      : format_(Format),
        reader_(Resampled(OpenWavReader(FileName), Format.DefaultRate)),
        encoder_(CreateEncoder(Format.Format, TGsmFraming::Played)) {}
  bool Next(std::vector<uint8_t>& Block) override {
    Block.clear();
    // An empty Block means the end to the caller, so the loop goes on while the encoder has too
    // few samples for output. Finish runs once, after the last samples, and what it adds is still
    // handed out; ended_ keeps later calls from running it again.
    while (Block.empty() && !ended_) {
      if (reader_->Next(samples_)) {
        encoder_->Encode(samples_, Block);
      } else {
        encoder_->Finish(Block);
        ended_ = true;
      }
    }
    return !Block.empty();
  }
  int64_t Bytes() const override {
    // Rounds up to whole blocks, as a last partial one still takes a full block: with 160 samples
    // in 38 bytes, 161 samples count as 2 blocks, or 76 bytes. It rests on the reader's stated
    // length, not on bytes already encoded.
    return (reader_->Length() + format_.BlockSamples - 1) / format_.BlockSamples * format_.BlockBytes;
  }
  double Seconds() const override { return PlayingSeconds(format_, format_.DefaultRate, Bytes()); }

 private:
  // Held by reference, so the format's description must outlive this object.
  const TVoiceFormatInfo& format_;
  std::unique_ptr<TSoundReader> reader_;
  std::unique_ptr<TVoiceEncoder> encoder_;
  std::vector<int16_t> samples_;
  bool ended_ = false;
};

class TCodedPlayData final : public TPlayData {
 public:
  TCodedPlayData(std::unique_ptr<TCodedFile> File, bool Reframe)
      : file_(std::move(File)), reframe_(Reframe) {}
  bool Next(std::vector<uint8_t>& Block) override {
    if (!reframe_) return file_->Next(Block);
    // The file's bytes go into a buffer of their own, because reframing changes their number when
    // the file holds bare 33-byte frames.
    if (!file_->Next(bytes_)) {
      Block.clear();
      return false;
    }
    try {
      // Blocks hold whole frames, so each is reframed on its own.
      Block = ReframeGsm(bytes_, TGsmFraming::Played);
    } catch (const EVoiceDataError& e) {
      throw EVoiceFileError(file_->FileName(), file_->HeaderBytes() + e.Offset(), e.Reason());
    }
    return true;
  }
  int64_t Bytes() const override { return file_->DataBytes(); }
  double Seconds() const override { return PlayingSeconds(file_->Format(), file_->SampleRate(), Bytes()); }

 private:
  std::unique_ptr<TCodedFile> file_;
  bool reframe_;
  std::vector<uint8_t> bytes_;
};

// Decodes the whole file once, a block at a time.
void CheckDecodes(const std::string& FileName, TFileKind Kind, const TVoiceFormatInfo& Format) {
  // Opens the file a second time, because this pass runs to its end while the one to be played
  // must still stand at its start. The samples are dropped; what counts is that a fault throws
  // before the modem gets its first byte.
  const std::unique_ptr<TSoundReader> reader =
      OpenCodedReader(std::make_unique<TCodedFile>(FileName, Kind, Format, 0));
  std::vector<int16_t> samples;
  while (reader->Next(samples)) {
  }
}

}  // namespace

std::unique_ptr<TPlayData> OpenForPlaying(const std::string& FileName, const TVoiceFormatInfo& Format) {
  const TFileKind kind = FileKindOf(FileName);
  // A WAV is encoded into Format whatever it holds, so the comparison of formats below does not
  // concern it.
  if (kind == TFileKind::Wav) return std::make_unique<TConvertedPlayData>(FileName, Format);
  auto file = std::make_unique<TCodedFile>(FileName, kind, Format, 0);
  // Compares addresses, not contents, so a format must be described by one shared object; a copy
  // of it would be refused as a different format.
  if (&file->Format() != &Format)
    // The header's modem type names the format.
    throw EVoiceFileError(FileName, 4,
                          std::string("holds ") + std::string(file->Format().Name) +
                              " voice data, but the modem is set to " + std::string(Format.Name));
  CheckDecodes(FileName, kind, Format);
  // A headerless GSM file is played with the bytes it has, its framing unchanged.
  const bool reframe = kind == TFileKind::Rmd && Format.Format == TVoiceFormat::Gsm;
  return std::make_unique<TCodedPlayData>(std::move(file), reframe);
}

// Gathers everything OpenForPlaying delivers in memory, after the same checks. The result keeps a
// pointer to Format, which must outlive it.
TVoiceData ReadForPlaying(const std::string& FileName, const TVoiceFormatInfo& Format) {
  const std::unique_ptr<TPlayData> play = OpenForPlaying(FileName, Format);
  TVoiceData data{&Format, Format.DefaultRate, {}};
  std::vector<uint8_t> block;
  while (play->Next(block)) data.Bytes.insert(data.Bytes.end(), block.begin(), block.end());
  return data;
}

}  // namespace modem::voice
