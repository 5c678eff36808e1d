/*
 * Parses INI text in a single pass, cutting one line at a time off the front of the view. Each
 * line is trimmed, freed of its inline comment and then tried as a header before it is tried as a
 * key. The current section carries over between lines, and a rejected header leaves it unchanged.
 */
#include "shell/links/IniFile.h"

namespace links {
namespace {

// Including '\r' lets Trim remove the rest of a CR LF ending after the split at '\n'.
constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// The line up to an inline comment: ';' or '#' after a blank. "a;b" and "x#1" keep theirs.
std::string_view WithoutInlineComment(std::string_view line) {
  // Starts at 1 because each step looks at the character before; "a ;b" stops at index 2 and gives
  // "a ".
  for (size_t i = 1; i < line.size(); ++i)
    if ((line[i] == ';' || line[i] == '#') && (line[i - 1] == ' ' || line[i - 1] == '\t'))
      return line.substr(0, i);
  return line;
}

}  // namespace

IniText ParseIni(std::string_view text, std::string_view sourceName) {
  IniText result;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::string section;
  bool inSection = false;
  int lineNumber = 0;
  auto skip = [&](std::string_view reason) {
    result.skipped.push_back(std::string(sourceName) + ":" + std::to_string(lineNumber) +
                             ": skipped: " + std::string(reason));
  };

  while (!text.empty()) {
    // Without a final '\n', end is npos: substr takes the whole rest and the loop then ends.
    const size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;

    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    line = Trim(WithoutInlineComment(line));
    // The line still has a character here: its first one is neither blank nor a comment mark, and
    // the inline search never cuts at index 0.
    if (line.front() == '[') {
      if (line.back() != ']') {
        skip("not a section header");
        continue;
      }
      // A lone "[" failed the ']' test, so the size is at least 2.
      const std::string_view name = Trim(line.substr(1, line.size() - 2));
      if (name.empty()) {
        skip("section header without a name");
        continue;
      }
      section = std::string(name);
      inSection = true;
      continue;
    }
    // Only the first '=' splits: "a=b=c" gives key "a" and value "b=c".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      skip("not a key = value line");
      continue;
    }
    const std::string_view key = Trim(line.substr(0, equals));
    if (key.empty()) {
      skip("no key before '='");
      continue;
    }
    if (!inSection) {
      skip("key outside any section");
      continue;
    }
    result.entries.push_back(
        {section, std::string(key), std::string(Trim(line.substr(equals + 1))), lineNumber});
  }
  return result;
}

}  // namespace links
