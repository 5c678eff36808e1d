// TVoiceModem: bringing a modem out of whatever state an earlier program left it in (still playing,
// still recording, in the middle of a command line).
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "modem/drivers/IS101.h"
#include "modem/drivers/ModemDriver.h"
#include "modem/drivers/ModemIdentity.h"
#include "modem/drivers/USRobotics.h"
#include "modem/engine/EngineTexts.h"
#include "modem/engine/VoiceModem.h"
#include "modem/engine/VoiceModemPrivate.h"
#include "modem/support/CommPort.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/Ticks.h"

namespace modem {
namespace {

// A few tries of a second each: a modem that answers at all answers "AT" well within that, even after
// a recording it first has to stop.
constexpr int kTries = 4;
constexpr uint32_t kAnswerMs = 1000;
// Draining stops when the modem has been quiet this long, and after kDrainMs at the latest.
constexpr uint32_t kQuietMs = 100;
constexpr uint32_t kDrainMs = 2000;

// Reads what the modem sends, line by line, without taking DLE codes or lines as events: what an
// earlier program left behind means nothing any more.
class TLineWatch {
 public:
  explicit TLineWatch(TVoiceModem& Modem) : modem_(Modem) {}

  // Whether a line "OK" came within Ms; Echoed tells whether an "AT" line came before it.
  bool AwaitOk(uint32_t Ms, bool& Echoed) {
    Echoed = false;
    const uint32_t start = rtl::GetTickCount();
    while (rtl::TicksSince(start) < Ms) {
      const int32_t n = modem_.Port()->Read(buffer_.data(), static_cast<int32_t>(buffer_.size()));
      if (n < 0) return false;
      if (n == 0) {
        rtl::Sleep(kPollMs);
        modem_.Yield();
        continue;
      }
      for (int32_t i = 0; i < n; ++i) {
        const char c = buffer_[i];
        modem_.Trace(texts::kTraceRecv, c);
        if (c != '\n') {
          // Voice data has no line ends: a line that long is data, and is dropped.
          if (c != '\r' && line_.size() < kLongestLine) line_.push_back(c);
          continue;
        }
        if (line_ == "OK") {
          line_.clear();
          return true;
        }
        if (line_ == "AT") Echoed = true;
        line_.clear();
      }
    }
    return false;
  }

  // Reads until the modem is quiet; at most kDrainMs.
  void Drain() {
    const uint32_t start = rtl::GetTickCount();
    uint32_t lastByte = start;
    while (rtl::TicksSince(lastByte) < kQuietMs && rtl::TicksSince(start) < kDrainMs) {
      const int32_t n = modem_.Port()->Read(buffer_.data(), static_cast<int32_t>(buffer_.size()));
      if (n < 0) return;
      if (n == 0) {
        rtl::Sleep(kPollMs);
        continue;
      }
      for (int32_t i = 0; i < n; ++i) modem_.Trace(texts::kTraceRecv, buffer_[i]);
      lastByte = rtl::GetTickCount();
    }
  }

 private:
  static constexpr uint32_t kPollMs = 5;
  static constexpr std::size_t kLongestLine = 80;

  TVoiceModem& modem_;
  std::array<char, 512> buffer_{};
  std::string line_;
};

// The ways a command set ends playing and recording, added to Stops once each.
void AddStops(const TModemDriver& Driver, std::vector<std::string>& Stops) {
  for (const std::string* sequence : {&Driver.IntrPlayCmd, &Driver.StopPlayCmd, &Driver.StopRecCmd})
    if (!sequence->empty() && !sequence->starts_with("AT") &&
        std::ranges::find(Stops, *sequence) == Stops.end())
      Stops.push_back(*sequence);
}

// A modem whose command set is still to be asked (auto) may be any of the built-in ones.
std::vector<std::string> BuiltInStops() {
  std::vector<std::string> stops;
  AddStops(*classes::MakeOwned<TIS101>(nullptr), stops);
  AddStops(*classes::MakeOwned<TUSRobotics>(nullptr), stops);
  return stops;
}

}  // namespace

int32_t TVoiceModem::Recover(bool* Echoes) {
  DebugMsg(1, std::string(texts::kRecovering));
  WaitsCancelled = false;
  // A modem in command mode drops these bytes. One to be identified is asked only once it answers again:
  // identifying a modem that still streams would pick a command set from noise.
  std::vector<std::string> stops;
  if (d_->Driver == nullptr && IsAutoModemName(Profile()->ModemName))
    stops = BuiltInStops();
  else if (CheckDriver(__func__, Report::No))
    AddStops(*d_->Driver, stops);
  for (const std::string& sequence : stops) {
    if (Write(sequence.data(), static_cast<int32_t>(sequence.size())) != mrOk) return mrFailed;
    for (const char c : sequence) Trace(texts::kTraceSend, c);
  }
  TLineWatch watch(*this);
  bool echoed = false;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    // A line end first ends whatever half command line the modem holds.
    if (WriteChar('\r') != mrOk || WriteStr("AT") != mrOk) return mrFailed;
    if (!watch.AwaitOk(kAnswerMs, echoed)) continue;
    // That OK may have been the end of a recording; once the modem is quiet, one more "AT" shows
    // whether it echoes.
    watch.Drain();
    if (WriteStr("AT") != mrOk) return mrFailed;
    if (watch.AwaitOk(kAnswerMs, echoed)) watch.Drain();
    if (Echoes) *Echoes = echoed;
    LastError = leNone;
    return mrOk;
  }
  DebugMsg(4, std::string(texts::kNoAnswerToRecovery));
  LastError = leTimeOut;
  return mrFailed;
}

}  // namespace modem
