// fuzz_match_answer: TVoiceModem::MatchAnswer on an answer line (the input up to its first line feed)
// and an expected-answer list (the rest), and on the line as its own list. Each result is checked
// against a plain reading of the list: the first non-empty alternative that begins the line gives
// 0x1000 + its index, else the line's answer code; an empty line is always 0x2002.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "modem/engine/VoiceModem.h"
#include "modem/support/AnswerCodes.h"

namespace {

[[noreturn]] void Fail(std::string_view Answer, std::string_view Expected, int32_t Got, int32_t Want) {
  std::fprintf(stderr, "fuzz_match_answer: MatchAnswer(\"%.*s\", \"%.*s\") is 0x%X, not 0x%X\n",
               static_cast<int>(Answer.size()), Answer.data(), static_cast<int>(Expected.size()),
               Expected.data(), static_cast<unsigned>(Got), static_cast<unsigned>(Want));
  std::abort();
}

int32_t Reference(std::string_view Answer, std::string_view Expected) {
  if (Answer.empty()) return modem::acEmpty;
  int32_t index = 0;
  size_t start = 0;
  for (;;) {
    const size_t bar = Expected.find('|', start);
    const std::string_view alternative =
        Expected.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    if (!alternative.empty() && Answer.substr(0, alternative.size()) == alternative)
      return modem::acUser + index;
    if (bar == std::string_view::npos) break;
    start = bar + 1;
    ++index;
  }
  return modem::AnswerToCode(Answer);
}

void Check(std::string_view Answer, std::string_view Expected) {
  const int32_t got = modem::TVoiceModem::MatchAnswer(Answer, Expected);
  const int32_t want = Reference(Answer, Expected);
  if (got != want) Fail(Answer, Expected, got, want);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  const size_t end = text.find('\n');
  const std::string_view answer = text.substr(0, end);
  const std::string_view expected = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  Check(answer, expected);
  Check(answer, answer);
  Check(expected, answer);
  return 0;
}
