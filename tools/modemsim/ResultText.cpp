/*
 * Shapes the modem's answers into bytes and settles how a dial ends. DialAnswer picks the words,
 * FormatResult turns them into a number or passes them on to FormatInfo, and EndsOnHook classifies
 * them. All compare the words exactly, case included.
 */
#include "tools/modemsim/ResultText.h"

#include <array>
#include <utility>

namespace modemsim {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kNumericCodes{{
    {"OK", "0"},
    {"CONNECT", "1"},
    {"RING", "2"},
    {"NO CARRIER", "3"},
    {"ERROR", "4"},
    {"NO DIAL TONE", "6"},
    {"BUSY", "7"},
    {"NO ANSWER", "8"},
}};

}  // namespace

std::string FormatResult(std::string_view text, const ModemState& state) {
  if (state.quiet) return {};
  if (!state.verbose) {
    for (const auto& [words, number] : kNumericCodes) {
      if (words == text) return std::string(number) + state.LineEnd();
    }
  }
  // A result without a number, such as a voice connection answer, is sent as text even with ATV0.
  return FormatInfo(text, state);
}

// Does not look at the quiet setting, so information lines still appear with ATQ1.
std::string FormatInfo(std::string_view text, const ModemState& state) {
  const std::string lineEnd{state.LineEnd(), state.LineFeed()};
  if (!state.verbose) return std::string(text) + lineEnd;
  return lineEnd + std::string(text) + lineEnd;
}

std::string DialAnswer(std::string_view scripted, const Dialect& dialect, const ModemState& state) {
  std::string answer(scripted);
  if (answer.empty()) answer = state.InVoiceMode() ? dialect.VoiceCallResult() : "NO CARRIER";
  // X0 and X1 tell neither a busy line nor a missing dial tone; X2 adds the dial tone, X3 the busy line.
  const int level = state.resultLevel;
  // With X2 a scripted BUSY becomes NO CARRIER, while NO DIAL TONE passes the next check.
  if (answer == "BUSY" && level != 3 && level != 4) return "NO CARRIER";
  if (answer == "NO DIAL TONE" && level != 2 && level != 4) return "NO CARRIER";
  return answer;
}

bool EndsOnHook(std::string_view answer) {
  return answer == "BUSY" || answer == "NO ANSWER" || answer == "NO DIAL TONE" || answer == "NO CARRIER" ||
         answer == "ERROR";
}

}  // namespace modemsim
