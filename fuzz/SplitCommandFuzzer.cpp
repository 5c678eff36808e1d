// fuzz_split_command: browser::SplitCommand on arbitrary text. It gives words or raises
// rtl::EConvertError (an unterminated quote). Without quotes or backslashes the words are the
// blank-separated pieces; with them, quoting each word again in single quotes and splitting the
// result gives back the same words, so no input can make one word into two or lose a byte.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/browser/CommandLine.h"
#include "platform/rtl/Exceptions.h"

namespace {

[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "fuzz_split_command: %s\n", What.c_str());
  std::abort();
}

bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n'; }

std::vector<std::string> BlankSeparated(std::string_view Text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : Text) {
    if (!IsBlank(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// Each word in single quotes, a single quote inside one as '"'"' (close, a double-quoted quote,
// reopen).
std::string Quoted(const std::vector<std::string>& Words) {
  std::string text;
  for (const std::string& word : Words) {
    text += " '";
    for (const char c : word) text += c == '\'' ? std::string("'\"'\"'") : std::string(1, c);
    text += "'";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  std::vector<std::string> words;
  try {
    words = browser::SplitCommand(text);
  } catch (const rtl::EConvertError&) {
    if (text.find_first_of("'\"") == std::string_view::npos) Fail("an error without a quote in the text");
    return 0;
  }
  if (text.find_first_of("'\"\\") == std::string_view::npos && words != BlankSeparated(text))
    Fail("plain words split differently");
  if (browser::SplitCommand(Quoted(words)) != words) Fail("quoted words do not come back the same");
  return 0;
}
