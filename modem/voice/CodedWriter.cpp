// Samples encoded into the modem's bytes and written to an RMD or headerless file in large pieces.
#include "modem/voice/RmdHeader.h"
#include "modem/voice/SoundStreams.h"

namespace modem::voice {
namespace {

// The fill level that triggers a write, not a limit: one call's encoded bytes are all added before
// the check.
constexpr size_t kWriteBytes = 65536;

// The constructor writes any header, Write gathers encoded bytes, and Finish must come last, once.
// Committing the output is left to the caller.
class TCodedSoundWriter final : public TSoundWriter {
 public:
  TCodedSoundWriter(TOutputFile& Output, TFileKind Kind, const TVoiceFormatInfo& Format, int32_t SampleRate,
                    TGsmFraming Framing)
      : output_(Output), format_(Format), rate_(SampleRate), encoder_(CreateEncoder(Format.Format, Framing)) {
    if (Kind == TFileKind::Rmd) {
      // Checked before the header goes out, so a refused rate writes nothing.
      CheckRmdRate(Output.Name(), SampleRate);
      output_.Write(RmdHeader(Format, SampleRate));
    }
    // Marks where the sound data begins, so that Finish can leave the header out of the playing
    // time.
    header_ = output_.Written();
  }
  void Write(std::span<const int16_t> Samples) override {
    encoder_->Encode(Samples, bytes_);
    if (bytes_.size() >= kWriteBytes) Flush();
  }
  double Finish() override {
    // The encoder's last block has to be in bytes_ before the flush; it counts towards the
    // returned seconds.
    encoder_->Finish(bytes_);
    Flush();
    return PlayingSeconds(format_, rate_, output_.Written() - header_);
  }

 private:
  void Flush() {
    output_.Write(bytes_);
    // Encode appends to bytes_, so without this the same bytes would be written again.
    bytes_.clear();
  }
  // Held by reference, like the format: both must outlive the writer.
  TOutputFile& output_;
  const TVoiceFormatInfo& format_;
  int32_t rate_;
  std::unique_ptr<TVoiceEncoder> encoder_;
  std::vector<uint8_t> bytes_;
  int64_t header_ = 0;
};

}  // namespace

std::unique_ptr<TSoundWriter> CreateCodedSoundWriter(TOutputFile& Output, TFileKind Kind,
                                                     const TVoiceFormatInfo& Format, int32_t SampleRate,
                                                     TGsmFraming Framing) {
  return std::make_unique<TCodedSoundWriter>(Output, Kind, Format, SampleRate, Framing);
}

}  // namespace modem::voice
