#include "tools/modemsim/DialOutcome.h"

namespace modemsim {

std::string DialAnswer(std::string_view scripted, const Dialect& dialect, const ModemState& state) {
  std::string answer(scripted);
  if (answer.empty()) answer = state.InVoiceMode() ? dialect.VoiceCallResult() : "NO CARRIER";
  // X0 and X1 tell neither a busy line nor a missing dial tone; X2 adds the dial tone, X3 the busy line.
  const int level = state.resultLevel;
  if (answer == "BUSY" && level != 3 && level != 4) return "NO CARRIER";
  if (answer == "NO DIAL TONE" && level != 2 && level != 4) return "NO CARRIER";
  return answer;
}

bool EndsOnHook(std::string_view answer) {
  return answer == "BUSY" || answer == "NO ANSWER" || answer == "NO DIAL TONE" || answer == "NO CARRIER" ||
         answer == "ERROR";
}

}  // namespace modemsim
