#include "modem/drivers/InfoLines.h"

#include "modem/drivers/DriverTexts.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/Ticks.h"

namespace modem {

namespace {

// A modem's information is a few lines. A device that goes on (noise, a modem that streams data) is
// given up after this many lines, or after the port's time-out in all.
constexpr std::size_t kMostLines = 64;

}  // namespace

bool QueryInfoLines(TVoiceModem& Modem, const std::string& Cmd, std::vector<std::string>& Lines) {
  Modem.DebugMsgFmt(2, texts::kQuerySent, Cmd);
  if (Modem.WriteStr(Cmd) != mrOk) return false;
  const uint32_t limit = static_cast<uint32_t>(Modem.Profile()->PortTimeOut) * 1000u;
  const uint32_t start = rtl::GetTickCount();
  std::string line;
  while (Modem.ReadString(line) == mrOk) {
    if (Lines.size() >= kMostLines || (limit != 0 && rtl::TicksSince(start) >= limit)) {
      Modem.DebugMsgFmt(3, texts::kQueryEndless, Cmd, static_cast<int32_t>(Lines.size()));
      return false;
    }
    if (line.empty() || line == Cmd) continue;  // the blank lines around answers, the echo
    if (Modem.KeptAsEvent(TVoiceModem::MatchAnswer(line, ""), line)) continue;  // a ring, caller ID
    if (line == "OK") return true;
    if (line == "ERROR") {
      Modem.DebugMsgFmt(3, texts::kQueryRefused, Cmd);
      return false;
    }
    Lines.push_back(line);
  }
  return false;
}

}  // namespace modem
