/*
 * Sends one command and sorts the lines that come back until OK, ERROR or a failed read ends the
 * exchange.
 */
#include "modem/drivers/InfoLines.h"

#include "modem/drivers/texts.h"
#include "modem/engine/VoiceModem.h"

namespace modem {

bool QueryInfoLines(TVoiceModem& Modem, const std::string& Cmd, std::vector<std::string>& Lines) {
  Modem.DebugMsgFmt(2, texts::QuerySent, Cmd);
  if (Modem.WriteStr(Cmd) != mrOk) return false;
  std::string line;
  while (Modem.ReadString(line) == mrOk) {
    if (line.empty() || line == Cmd) continue;  // the blank lines around answers, the echo
    if (Modem.KeptAsEvent(TVoiceModem::MatchAnswer(line, ""), line)) continue;  // a ring, caller ID
    if (line == "OK") return true;
    if (line == "ERROR") {
      Modem.DebugMsgFmt(3, texts::QueryRefused, Cmd);
      return false;
    }
    // Lines is added to and not cleared, so entries the caller already had stay in front.
    Lines.push_back(line);
  }
  return false;
}

}  // namespace modem
