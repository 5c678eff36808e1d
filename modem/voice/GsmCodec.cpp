// US Robotics GSM: GSM 06.10 full-rate frames (SpanDSP) in the modem's 38-byte framing, written here.
// A modem frame is 2 header bytes (B6 B6 or FE FE), the 33 bytes of the GSM frame with the high nibble
// of its first byte cleared (the 0xD signature of the usual layout), and 00 A5 A5 (recorded) or
// 00 AE AE (to be played). Files of other tools hold the bare 33-byte frames with the signature.
#include <spandsp.h>

#include <cstring>
#include <memory>

#include "modem/voice/BlockCodec.h"
#include "modem/voice/VoiceError.h"

namespace modem::voice {
namespace {

constexpr size_t kGsmFrameBytes = 33;
constexpr size_t kModemFrameBytes = 38;
constexpr size_t kGsmFrameSamples = 160;
constexpr uint8_t kSignature = 0xD0;

struct TGsmFree {
  void operator()(gsm0610_state_t* S) const { gsm0610_free(S); }
};
using TGsmState = std::unique_ptr<gsm0610_state_t, TGsmFree>;

// A null first argument makes SpanDSP allocate the state, which TGsmFree later releases. The VoIP
// packing is the 33-byte layout with the signature nibble, the form in which CheckedGsmFrame hands
// frames over.
TGsmState NewGsmState() { return TGsmState(gsm0610_init(nullptr, GSM0610_PACKING_VOIP)); }

bool IsModemFrameStart(uint8_t B) { return B == 0xB6 || B == 0xFE; }

// The 33 GSM bytes of the frame at Frame, with the signature, or an error naming what is wrong.
void CheckedGsmFrame(const uint8_t* Frame, bool ModemLayout, int64_t Offset, uint8_t* Gsm) {
  // A bare frame has only its signature nibble to check; its other bits may take any value.
  if (!ModemLayout) {
    if ((Frame[0] & 0xF0) != kSignature) throw EVoiceDataError(Offset, "not a GSM 06.10 frame");
    std::memcpy(Gsm, Frame, kGsmFrameBytes);
    return;
  }
  // Either header is accepted with either trailer, so a recorded frame and one made for playing
  // both pass here.
  if (!IsModemFrameStart(Frame[0]) || Frame[1] != Frame[0])
    throw EVoiceDataError(Offset, "not the start of a US Robotics GSM frame (B6 B6 or FE FE)");
  // The trailer is bytes 35 to 37 of the frame. Its last two bytes must agree, so 00 A5 AE is
  // refused.
  const uint8_t* trailer = Frame + 2 + kGsmFrameBytes;
  if (trailer[0] != 0 || trailer[1] != trailer[2] || (trailer[1] != 0xA5 && trailer[1] != 0xAE))
    throw EVoiceDataError(Offset + 2 + kGsmFrameBytes,
                          "not the end of a US Robotics GSM frame (00 A5 A5 or 00 AE AE)");
  std::memcpy(Gsm, Frame + 2, kGsmFrameBytes);
  // Puts back the nibble that the modem's layout clears, as the decoder is given the usual layout:
  // 07 becomes D7.
  Gsm[0] = static_cast<uint8_t>((Gsm[0] & 0x0F) | kSignature);
}

// Appends 2 + 33 + 3 = 38 bytes. Gsm must hold a whole 33-byte frame; the header is FE FE for both
// framings, which differ only in the trailer.
void AppendModemFrame(const uint8_t* Gsm, TGsmFraming Framing, std::vector<uint8_t>& Data) {
  const uint8_t end = Framing == TGsmFraming::Recorded ? 0xA5 : 0xAE;
  Data.push_back(0xFE);
  Data.push_back(0xFE);
  // Drops the signature, D7 becoming 07; CheckedGsmFrame reverses this.
  Data.push_back(static_cast<uint8_t>(Gsm[0] & 0x0F));
  Data.insert(Data.end(), Gsm + 1, Gsm + kGsmFrameBytes);
  Data.insert(Data.end(), {0x00, end, end});
}

class TGsmDecoder final : public TBlockDecoder {
 public:
  TGsmDecoder() : TBlockDecoder(kModemFrameBytes), state_(NewGsmState()) {}

 private:
  size_t BlockBytesFor(uint8_t FirstByte, int64_t Offset) override {
    // The size is kept because DecodeBlocks steps through the data by it and takes the layout from
    // it. A later frame in the other layout fails in CheckedGsmFrame, since no first byte suits
    // both.
    frameBytes_ = GsmBlockBytes(FirstByte, Offset);
    return frameBytes_;
  }
  void DecodeBlocks(const uint8_t* Data, size_t Count, int64_t Offset,
                    std::vector<int16_t>& Samples) override {
    uint8_t gsm[kGsmFrameBytes];
    for (size_t i = 0; i < Count; ++i) {
      // The place of this very frame, so that an error points at it: with 38-byte frames, the
      // third of a call starts at Offset + 76.
      const int64_t at = Offset + static_cast<int64_t>(i * frameBytes_);
      CheckedGsmFrame(Data + i * frameBytes_, frameBytes_ == kModemFrameBytes, at, gsm);
      const size_t old = Samples.size();
      // The decoder writes straight into the vector, so the room for 160 samples must exist before
      // the call.
      Samples.resize(old + kGsmFrameSamples);
      if (gsm0610_decode(state_.get(), Samples.data() + old, gsm, kGsmFrameBytes) !=
          static_cast<int>(kGsmFrameSamples))
        throw EVoiceDataError(at, "GSM 06.10 frame does not decode");
    }
  }
  // GSM 06.10 predicts from earlier frames, so one state serves the whole stream and the frames
  // must pass through it in order.
  TGsmState state_;
  size_t frameBytes_ = kModemFrameBytes;
};

class TGsmEncoder final : public TBlockEncoder {
 public:
  explicit TGsmEncoder(TGsmFraming Framing)
      : TBlockEncoder(kGsmFrameSamples), state_(NewGsmState()), framing_(Framing) {}

 private:
  void EncodeBlocks(const int16_t* Samples, size_t Count, std::vector<uint8_t>& Data) override {
    Data.reserve(Data.size() + Count * kModemFrameBytes);
    uint8_t gsm[kGsmFrameBytes];
    for (size_t i = 0; i < Count; ++i) {
      gsm0610_encode(state_.get(), gsm, Samples + i * kGsmFrameSamples, kGsmFrameSamples);
      AppendModemFrame(gsm, framing_, Data);
    }
  }
  // Carries the codec's history from frame to frame, so an encoder serves one stream only.
  TGsmState state_;
  TGsmFraming framing_;
};

}  // namespace

// Judges by the first byte alone, without ambiguity: B6 and FE lie outside D0 to DF. The rest of
// the frame is left to CheckedGsmFrame.
size_t GsmBlockBytes(uint8_t FirstByte, int64_t Offset) {
  if (IsModemFrameStart(FirstByte)) return kModemFrameBytes;
  if ((FirstByte & 0xF0) == kSignature) return kGsmFrameBytes;
  throw EVoiceDataError(Offset, "neither a US Robotics GSM frame nor a GSM 06.10 frame");
}

std::unique_ptr<TVoiceDecoder> CreateGsmDecoder() { return std::make_unique<TGsmDecoder>(); }
std::unique_ptr<TVoiceEncoder> CreateGsmEncoder(TGsmFraming Framing) {
  return std::make_unique<TGsmEncoder>(Framing);
}

// Changes the wrapping only: the speech bits are neither decoded nor encoded again, so nothing is
// lost. The first frame sets the layout that all others must share.
std::vector<uint8_t> ReframeGsm(std::span<const uint8_t> Data, TGsmFraming Framing) {
  std::vector<uint8_t> out;
  if (Data.empty()) return out;
  const size_t frame = GsmBlockBytes(Data.front(), 0);
  // Checked before any frame is touched, so the loop can read whole frames without looking at the
  // end. With 38-byte frames, 100 bytes leave 24 over, and the error names offset 76.
  if (Data.size() % frame != 0)
    throw EVoiceDataError(static_cast<int64_t>(Data.size() - Data.size() % frame), "GSM frame cut short");
  out.reserve(Data.size() / frame * kModemFrameBytes);
  uint8_t gsm[kGsmFrameBytes];
  for (size_t at = 0; at < Data.size(); at += frame) {
    CheckedGsmFrame(Data.data() + at, frame == kModemFrameBytes, static_cast<int64_t>(at), gsm);
    AppendModemFrame(gsm, Framing, out);
  }
  return out;
}

}  // namespace modem::voice
