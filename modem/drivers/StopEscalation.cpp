#include "modem/drivers/StopEscalation.h"

#include <array>
#include <string>

#include "modem/drivers/DriverTexts.h"
#include "modem/drivers/ModemDriver.h"
#include "modem/drivers/TimeLimit.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/CommPort.h"

namespace modem {
namespace {

constexpr uint32_t kStepMs = 1000;
// A line longer than this is voice data, not an answer.
constexpr std::size_t kLongestLine = 80;

// Whether the modem answers OK or VCON within kStepMs; everything else it sends is dropped unseen (no
// event, no trace of its own), since a modem that does not stop sends nothing that still counts.
bool Obeyed(TVoiceModem& Modem) {
  const TTimeLimit limit(kStepMs);
  std::array<char, 512> buffer{};
  std::string line;
  while (!limit.Reached()) {
    const int32_t n = Modem.Port()->Read(buffer.data(), static_cast<int32_t>(buffer.size()));
    if (n < 0) return false;
    if (n == 0) {
      Modem.AwaitModem(limit.RemainingMs());
      continue;
    }
    for (int32_t i = 0; i < n; ++i) {
      const char c = buffer[static_cast<size_t>(i)];
      if (c != '\n') {
        if (c != '\r' && line.size() < kLongestLine) line.push_back(c);
        continue;
      }
      if (line == "OK" || line == "VCON") return true;
      line.clear();
    }
  }
  return false;
}

bool Send(TVoiceModem& Modem, const std::string& Bytes) {
  return Modem.Port()->Write(Bytes.data(), static_cast<int32_t>(Bytes.size())) >= 0;
}

}  // namespace

int32_t EscalateStop(TVoiceModem& Modem, TModemDriver& Driver, std::string_view Activity) {
  Modem.DebugMsgFmt(4, texts::kModemDidNotStop, Activity);
  Modem.Port()->PurgeOutput();
  for (const std::string* sequence : {&Driver.IntrPlayCmd, &Driver.StopPlayCmd, &Driver.StopRecCmd})
    if (!sequence->empty() && !sequence->starts_with("AT")) Send(Modem, *sequence);
  bool obeyed = Obeyed(Modem);
  if (!obeyed) {
    Modem.DebugMsg(4, std::string(texts::kModemIgnoredInterrupt));
    obeyed = Send(Modem, Driver.HangUpCmd + "\r") && Obeyed(Modem);
  }
  if (!obeyed) {
    Modem.DebugMsg(4, std::string(texts::kModemIgnoredHangUp));
    Modem.Close();
  }
  Modem.LastError = leNotStopped;
  return mrFailed;
}

}  // namespace modem
