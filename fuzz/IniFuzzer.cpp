// fuzz_ini: links::ParseIni on arbitrary text. Every entry has a section and a key, all three trimmed
// and free of line breaks and inline comments, a key without '=', and a line number within the text;
// entries and skipped lines come in line order, each line giving at most one of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shell/links/IniFile.h"

namespace {

// Line feed is left out because the entry loop looks for it anywhere in a string, while these are
// tested only at the two ends.
constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::string_view kSource = "fuzz.conf";

[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "fuzz_ini: %s\n", What.c_str());
  std::abort();
}

// A mark counts only after a space or tab: "a;b" passes, "a ;b" does not, and neither does a tab
// before '#'.
bool HasInlineComment(std::string_view S) {
  for (const std::string_view mark : {" ;", " #", "\t;", "\t#"})
    if (S.find(mark) != std::string_view::npos) return true;
  return false;
}

bool Trimmed(std::string_view S) {
  // The empty test must come first, since front() and back() are undefined on an empty view.
  return S.empty() || (kBlanks.find(S.front()) == std::string_view::npos &&
                       kBlanks.find(S.back()) == std::string_view::npos);
}

// For "fuzz.conf:12: skipped: x" atoi starts after the prefix, stops at the colon and gives 12.
// Without digits it gives 0, which the caller's order check rejects.
int SkippedLine(const std::string& Message) {
  const std::string prefix = std::string(kSource) + ":";
  if (!Message.starts_with(prefix)) Fail("skipped line without its source: " + Message);
  const int line = std::atoi(Message.c_str() + prefix.size());
  if (Message.find(": skipped: ", prefix.size()) == std::string::npos) Fail("odd skipped line: " + Message);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  const links::IniText ini = links::ParseIni(text, kSource);
  // Text after the last line feed counts as a line, even when empty: "a\nb" and "a\n" both give 2,
  // empty input 1.
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;

  // One extra slot lets line numbers, which start at 1, index directly.
  std::vector<bool> isEntry(static_cast<size_t>(lines) + 1);
  int previous = 0;
  for (const links::IniEntry& e : ini.entries) {
    if (e.section.empty() || e.key.empty()) Fail("an entry without a section or a key");
    if (!Trimmed(e.section) || !Trimmed(e.key) || !Trimmed(e.value)) Fail("an entry that is not trimmed");
    if (e.key.find('=') != std::string::npos) Fail("a key with '=': " + e.key);
    if (HasInlineComment(e.value) || HasInlineComment(e.key)) Fail("an inline comment kept: " + e.value);
    for (const std::string* s : {&e.section, &e.key, &e.value})
      if (s->find('\n') != std::string::npos) Fail("an entry across lines");
    // Starting from 0, the strict comparison rejects zero, negative and repeated lines, and so
    // guards the index below.
    if (e.line <= previous || e.line > lines) Fail("entry line " + std::to_string(e.line) + " out of order");
    previous = e.line;
    isEntry[static_cast<size_t>(e.line)] = true;
  }
  // Skipped lines are ordered among themselves and may fall between entries, so the count
  // restarts.
  previous = 0;
  for (const std::string& message : ini.skipped) {
    const int line = SkippedLine(message);
    if (line <= previous || line > lines) Fail("skipped line out of order: " + message);
    if (isEntry[static_cast<size_t>(line)]) Fail("line " + std::to_string(line) + " is an entry and skipped");
    previous = line;
  }
  return 0;
}
