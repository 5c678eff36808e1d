/*
 * Runs the voice codecs on generated tones and checks sizes, durations, pitch and the offsets that
 * errors carry against the format table. Lossy codecs do not return the samples exactly, so round
 * trips compare length and pitch. Exact equality is asked for where two routes must meet, such as
 * pieces against one call, or bare against framed GSM.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "modem/voice/VoiceCodec.h"
#include "modem/voice/VoiceError.h"
#include "modem/voice/VoiceFormat.h"
#include "tests/modem/voice/VoiceTestKit.h"

using namespace modem::voice;
using testkit::DominantFrequency;
using testkit::Tone;

namespace {

TEST(VoiceFormatTable, NamesAndDriverNumbersFindTheirFormats) {
  ASSERT_EQ(VoiceFormats().size(), 10u);
  for (const TVoiceFormatInfo& f : VoiceFormats()) {
    // Compares addresses, so a lookup must return the table's own entry, and no two entries may
    // share a name or a pair of modem type and compression.
    EXPECT_EQ(FindVoiceFormat(f.Name), &f);
    EXPECT_EQ(FindRmdFormat(f.RmdModemType, f.RmdCompression), &f) << f.Name;
  }
  EXPECT_EQ(FindVoiceFormat("GSM")->Format, TVoiceFormat::Gsm);
  EXPECT_EQ(FindVoiceFormat("mp3"), nullptr);
  const TVoiceFormat usr[] = {TVoiceFormat::Gsm, TVoiceFormat::Adpcm2, TVoiceFormat::Adpcm3,
                              TVoiceFormat::Adpcm4};
  for (int32_t c = 1; c <= 4; ++c) EXPECT_EQ(FindUsRoboticsCompression(c)->Format, usr[c - 1]);
  EXPECT_EQ(FindUsRoboticsCompression(0), nullptr);
  EXPECT_EQ(FindUsRoboticsCompression(5), nullptr);
  // The number alone does not identify a format: 1 is GSM under US_Robotics and nothing under
  // V253modem.
  EXPECT_EQ(FindRmdFormat("US_Robotics", 1)->Format, TVoiceFormat::Gsm);
  EXPECT_EQ(FindRmdFormat("V253modem", 1), nullptr);
  // At 8000 Hz GSM has 50 frames of 160 samples a second, 38 bytes each, hence 1900. Adpcm3 takes
  // 3 bits a sample, 3000 bytes a second, so 6000 bytes last 2 seconds.
  EXPECT_DOUBLE_EQ(BytesPerSecond(FormatInfo(TVoiceFormat::Gsm), 8000), 1900);
  EXPECT_DOUBLE_EQ(PlayingSeconds(FormatInfo(TVoiceFormat::Adpcm3), 8000, 6000), 2);
}

class EveryFormat : public ::testing::TestWithParam<TVoiceFormat> {};

// A second of 1000 Hz comes back a second long and at its pitch; the bytes are what the table says.
TEST_P(EveryFormat, ToneSurvivesEncodingAndDecoding) {
  const TVoiceFormatInfo& info = FormatInfo(GetParam());
  const std::vector<int16_t> tone = Tone(1000, 1, 8000);
  const std::vector<uint8_t> data = EncodeAll(info.Format, tone);
  // Rounds up, since a last partial block is written as a whole one. For GSM (8000 + 159) / 160
  // gives 50 blocks, times 38 is 1900 bytes.
  EXPECT_EQ(data.size(), (8000 + info.BlockSamples - 1) / info.BlockSamples * info.BlockBytes);
  const std::vector<int16_t> back = DecodeAll(info.Format, data);
  EXPECT_EQ(back.size(), (8000 + info.BlockSamples - 1) / info.BlockSamples * info.BlockSamples);
  EXPECT_NEAR(DominantFrequency(back, 8000), 1000, 10);
}

// Pieces of any size give the same bytes and samples as one call.
TEST_P(EveryFormat, PiecesOfAnySizeGiveTheSameResult) {
  const TVoiceFormat format = GetParam();
  const std::vector<int16_t> tone = Tone(700, 0.5, 8000);
  const std::vector<uint8_t> whole = EncodeAll(format, tone);
  std::vector<uint8_t> pieced;
  const auto encoder = CreateEncoder(format);
  // A GSM block is 160 samples, so pieces of 77 make the encoder carry samples over between calls.
  // The 4000 samples end with a piece of 73.
  for (size_t at = 0; at < tone.size(); at += 77)
    encoder->Encode(std::span(tone).subspan(at, std::min<size_t>(77, tone.size() - at)), pieced);
  encoder->Finish(pieced);
  EXPECT_EQ(pieced, whole);

  std::vector<int16_t> samples;
  const auto decoder = CreateDecoder(format);
  for (size_t at = 0; at < whole.size(); at += 7)
    decoder->Decode(std::span(whole).subspan(at, std::min<size_t>(7, whole.size() - at)), samples);
  // Whole blocks went in, so no byte may still be waiting for the rest of its block.
  EXPECT_EQ(decoder->Pending(), 0u);
  EXPECT_EQ(samples, DecodeAll(format, whole));
}

TEST(VoiceCodec, DataEndingInsideABlockIsAnErrorAtItsOffset) {
  for (const TVoiceFormatInfo& info : VoiceFormats()) {
    if (info.BlockBytes == 1) continue;  // every byte is a whole block
    std::vector<uint8_t> data = EncodeAll(info.Format, Tone(1000, 0.1, 8000));
    const size_t whole = data.size();
    data.pop_back();
    try {
      DecodeAll(info.Format, data);
      ADD_FAILURE() << info.Name << ": no error";
    } catch (const EVoiceDataError& e) {
      // The offset is the start of the cut block, not the end of the data: 800 samples of GSM make
      // 190 bytes, 189 remain, and the error points to 152.
      EXPECT_EQ(e.Offset(), static_cast<int64_t>(whole - info.BlockBytes)) << info.Name;
    }
  }
}

// This list is separate from the table, so a new format must be added here too to get the
// round-trip tests. Its table name becomes part of the test name.
INSTANTIATE_TEST_SUITE_P(Formats, EveryFormat,
                         ::testing::Values(TVoiceFormat::Gsm, TVoiceFormat::Adpcm2, TVoiceFormat::Adpcm3,
                                           TVoiceFormat::Adpcm4, TVoiceFormat::Linear8U,
                                           TVoiceFormat::Linear8S, TVoiceFormat::Linear16, TVoiceFormat::Ulaw,
                                           TVoiceFormat::Alaw, TVoiceFormat::Ima4),
                         [](const auto& info) { return std::string(FormatInfo(info.param).Name); });

TEST(UsRoboticsGsm, FramesCarryTheModemsHeaderTrailerAndClearedSignature) {
  const std::vector<int16_t> tone = Tone(1000, 0.04, 8000);
  for (const auto& [framing, end] :
       {std::pair{TGsmFraming::Recorded, 0xA5}, std::pair{TGsmFraming::Played, 0xAE}}) {
    const std::vector<uint8_t> data = EncodeAll(TVoiceFormat::Gsm, tone, framing);
    // 320 samples make two frames: two header bytes, 33 bytes of GSM data with the first high
    // nibble cleared, a zero, and two end bytes that depend on the framing.
    ASSERT_EQ(data.size(), 76u);
    for (size_t at : {0u, 38u}) {
      EXPECT_EQ(data[at], 0xFE);
      EXPECT_EQ(data[at + 1], 0xFE);
      EXPECT_EQ(data[at + 2] & 0xF0, 0);
      EXPECT_EQ(data[at + 35], 0);
      EXPECT_EQ(data[at + 36], end);
      EXPECT_EQ(data[at + 37], end);
    }
  }
}

TEST(UsRoboticsGsm, BareFramesOfOtherToolsDecodeAndReframe) {
  const std::vector<uint8_t> modem = EncodeAll(TVoiceFormat::Gsm, Tone(1000, 0.2, 8000));
  std::vector<uint8_t> bare;
  for (size_t at = 0; at < modem.size(); at += 38) {
    // Puts the 0xD signature nibble back and keeps bytes 2 to 34 of the frame, without header and
    // trailer.
    bare.push_back(static_cast<uint8_t>(modem[at + 2] | 0xD0));
    bare.insert(bare.end(), modem.begin() + at + 3, modem.begin() + at + 35);
  }
  EXPECT_EQ(DecodeAll(TVoiceFormat::Gsm, bare), DecodeAll(TVoiceFormat::Gsm, modem));
  // Equality also shows that EncodeAll uses Recorded when no framing is given.
  EXPECT_EQ(ReframeGsm(bare, TGsmFraming::Recorded), modem);
  const std::vector<uint8_t> played = ReframeGsm(modem, TGsmFraming::Played);
  EXPECT_EQ(played[36], 0xAE);
  EXPECT_EQ(DecodeAll(TVoiceFormat::Gsm, played), DecodeAll(TVoiceFormat::Gsm, modem));
}

TEST(UsRoboticsGsm, ABrokenFrameIsAnErrorAtItsOffset) {
  const std::vector<uint8_t> good = EncodeAll(TVoiceFormat::Gsm, Tone(1000, 0.1, 8000));
  // A bad header is reported at the start of its frame, a bad trailer at the trailer's first byte:
  // changing byte 74, the second frame's first end byte, gives offset 73.
  struct TCase {
    size_t Byte;
    uint8_t Value;
    int64_t Offset;
  } cases[] = {{0, 0x12, 0}, {76, 0xB6, 76}, {38 + 36, 0x00, 38 + 35}, {114 + 35, 0x01, 114 + 35}};
  for (const TCase& c : cases) {
    std::vector<uint8_t> bad = good;
    bad[c.Byte] = c.Value;
    try {
      DecodeAll(TVoiceFormat::Gsm, bad);
      ADD_FAILURE() << "no error for byte " << c.Byte;
    } catch (const EVoiceDataError& e) {
      EXPECT_EQ(e.Offset(), c.Offset) << "byte " << c.Byte;
    }
  }
}

}  // namespace
