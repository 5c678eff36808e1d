#pragma once
// A small reader for INI text: "[Section]" headers, "Key = Value" lines, comment lines that start
// with ';' or '#', and inline comments: a ';' or '#' after a blank or tab ends the line's content
// ("Host = a.test   ; the click server" is "a.test"). A ';' or '#' inside a word stays ("a#b"); a
// value cannot hold " ;" or " #", quoted or not. It only parses; what the keys mean is up to the
// caller.
#include <string>
#include <string_view>
#include <vector>

namespace links {

struct IniEntry {
  std::string section;  // as written between the brackets, trimmed
  std::string key;      // trimmed; callers compare it without case
  std::string value;    // trimmed, without an inline comment, otherwise as written (quotes kept)
  int line = 0;         // 1-based
};

struct IniText {
  std::vector<IniEntry> entries;     // in file order; a repeated key appears again
  std::vector<std::string> skipped;  // "<source>:<line>: skipped: <reason>", in file order
};

// Lines end with LF or CR LF; a UTF-8 byte order mark at the start is ignored. A line that is
// neither blank, a comment, a section header nor a key = value line inside a section is skipped
// and reported under sourceName.
IniText ParseIni(std::string_view text, std::string_view sourceName);

}  // namespace links
