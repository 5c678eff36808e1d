#pragma once
// The progress bars of play and record: their text, and the bar a session shows on its console's
// status line while the modem plays or records.
#include <cstdint>
#include <string>
#include <string_view>

#include "modem/voice/VoiceFormat.h"
#include "session/Console.h"

namespace modem {
class TVoiceModem;
}

namespace session {

// "play     [##########..........]  50%"; Percent is clamped to 0 to 100.
std::string PercentBar(std::string_view Label, int32_t Percent);
// "record   [####................] 0:12 / 1:00" against a limit, "record   0:12" without one (0).
std::string TimeBar(std::string_view Label, int32_t DoneMs, int32_t LimitMs);
// "1:05.3": minutes, seconds and tenths.
std::string PlayingTime(int32_t Ms);

class TProgressDisplay {
 public:
  TProgressDisplay(TConsole& Console, modem::TVoiceModem& Modem) : console_(Console), modem_(Modem) {}

  // While a play runs: the modem reports percent.
  void ShowPlay(std::string_view Label);
  // While a recording runs: the modem reports bytes, shown as playing time against the profile's
  // RecMaxLen.
  void ShowRecord(std::string_view Label, const modem::voice::TLineFormat& Format);
  void End();
  // The modem's progress report; nothing while no bar is shown.
  void Show(int32_t Done);

 private:
  enum class TKind { None, Percent, RecordedBytes };

  TConsole& console_;
  modem::TVoiceModem& modem_;
  TKind kind_ = TKind::None;
  std::string label_;
  modem::voice::TLineFormat format_;
};

}  // namespace session
