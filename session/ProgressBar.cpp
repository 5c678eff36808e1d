#include "session/ProgressBar.h"

#include <algorithm>

#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/Format.h"

namespace session {
namespace {

constexpr int32_t kBarWidth = 30;

std::string Bar(int64_t Done, int64_t Whole) {
  const int64_t filled = Whole > 0 ? std::clamp<int64_t>(Done * kBarWidth / Whole, 0, kBarWidth) : 0;
  return "[" + std::string(static_cast<size_t>(filled), '#') +
         std::string(static_cast<size_t>(kBarWidth - filled), '.') + "]";
}

std::string Label(std::string_view Text) { return rtl::Format("%-8s ", std::string(Text)); }

std::string Clock(int32_t Ms) {
  return rtl::Format("%d:%s", Ms / 60000, rtl::Format("%0.2d", Ms / 1000 % 60));
}

}  // namespace

std::string PercentBar(std::string_view Text, int32_t Percent) {
  const int32_t percent = std::clamp(Percent, 0, 100);
  return Label(Text) + Bar(percent, 100) + rtl::Format(" %3d%%", percent);
}

std::string TimeBar(std::string_view Text, int32_t DoneMs, int32_t LimitMs) {
  const int32_t done = std::max(DoneMs, 0);
  if (LimitMs <= 0) return Label(Text) + Clock(done);
  return Label(Text) + Bar(done, LimitMs) + " " + Clock(done) + " / " + Clock(LimitMs);
}

std::string PlayingTime(int32_t Ms) {
  const int32_t ms = std::max(Ms, 0);
  return Clock(ms) + rtl::Format(".%d", ms / 100 % 10);
}

void TProgressDisplay::ShowPlay(std::string_view Label) {
  kind_ = TKind::Percent;
  label_ = Label;
  console_.Status(PercentBar(Label, 0));
}

void TProgressDisplay::ShowRecord(std::string_view Label, const modem::voice::TLineFormat& Format) {
  kind_ = TKind::RecordedBytes;
  label_ = Label;
  format_ = Format;
  Show(0);
}

void TProgressDisplay::End() {
  kind_ = TKind::None;
  console_.EndStatus();
}

void TProgressDisplay::Show(int32_t Done) {
  switch (kind_) {
    case TKind::None:
      return;
    case TKind::Percent:
      console_.Status(PercentBar(label_, Done));
      return;
    case TKind::RecordedBytes: {
      const modem::voice::TLineFormat& f = format_;
      const int32_t ms = modem_.DataLengthToTime(f.Compression, f.SampleRate, f.BitsPerSample, Done);
      console_.Status(TimeBar(label_, ms, modem_.Profile()->RecMaxLen * 1000));
      return;
    }
  }
}

}  // namespace session
