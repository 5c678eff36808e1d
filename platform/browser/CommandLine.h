#pragma once
// Splitting a command text (such as the browser setting) into program words without a shell.
#include <string>
#include <string_view>
#include <vector>

namespace browser {

// Words are separated by blanks (space, tab, CR, LF). Single quotes keep everything up to the next
// single quote literally; double quotes group too, and inside them a backslash escapes '"', '\\',
// '$' and '`' (other backslashes stay as written). Quoted pieces join the word they touch, and ""
// gives an empty word. Nothing is expanded: no variables, globs or tilde. An unterminated quote
// raises rtl::EConvertError.
std::vector<std::string> SplitCommand(std::string_view command);

}  // namespace browser
