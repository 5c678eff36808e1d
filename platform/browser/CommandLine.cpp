/*
 * Cuts a command text into words in a single pass, with shell-like quoting but no shell. One index
 * walks the text; a quoted piece is consumed whole and added to the word being built, so only an
 * unquoted blank or the end of the text finishes a word.
 */
#include "platform/browser/CommandLine.h"

#include "platform/rtl/Exceptions.h"

namespace browser {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The characters a backslash escapes inside double quotes, as in the POSIX shell.
bool EscapableInDoubleQuotes(char c) { return c == '"' || c == '\\' || c == '$' || c == '`'; }

[[noreturn]] void Unterminated(char quote, std::string_view command) {
  throw rtl::EConvertError("Unterminated " + std::string(1, quote) +
                           " quote in the command line: " + std::string(command));
}

}  // namespace

std::vector<std::string> SplitCommand(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;  // true once a word has begun, even if it is still empty ("")
  for (size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
    if (IsBlank(c)) {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has unspecified contents, so it is emptied before the next word.
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\'') {
      const size_t close = command.find('\'', i + 1);
      if (close == std::string_view::npos) Unterminated('\'', command);
      word.append(command.substr(i + 1, close - i - 1));
      i = close;
    } else if (c == '"') {
      // Ends with i on the closing quote, which the outer loop then steps over: a"b c"d gives the
      // one word ab cd.
      for (++i;; ++i) {
        if (i >= command.size()) Unterminated('"', command);
        if (command[i] == '"') break;
        if (command[i] == '\\' && i + 1 < command.size() && EscapableInDoubleQuotes(command[i + 1])) ++i;
        word.push_back(command[i]);
      }
    } else {
      word.push_back(c);
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

}  // namespace browser
