/*
 * Checks how a command line is cut into words at blanks, tabs and line ends, with quoting much
 * like a shell's but no expansion. A quote left open raises rtl::EConvertError.
 */
#include "platform/browser/CommandLine.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

using browser::SplitCommand;
using Words = std::vector<std::string>;

// Quoted and unquoted pieces with no blank between them join into one word: a"b c"d'e f' gives ab
// cde f. An empty pair of quotes still makes a word.
TEST(SplitCommand, SplitsAndGroupsWords) {
  const struct {
    std::string command;
    Words words;
  } cases[] = {
      {"xdg-open", {"xdg-open"}},
      {"  firefox \t --new-window  ", {"firefox", "--new-window"}},
      {"a\tb\r\nc", {"a", "b", "c"}},
      {"", {}},
      {"   ", {}},
      {"'/opt/My Browser/run' -x", {"/opt/My Browser/run", "-x"}},
      {"\"/opt/My Browser/run\" \"two words\"", {"/opt/My Browser/run", "two words"}},
      {"a\"b c\"d'e f'", {"ab cde f"}},
      {"\"\" x ''", {"", "x", ""}},
      {"\"it's\" 'say \"hi\"'", {"it's", "say \"hi\""}},
      // Inside double quotes a backslash escapes " \ $ ` and stays before anything else.
      {R"("say \"hi\"" "back\\slash" "\$HOME" "\`id\`")", {"say \"hi\"", "back\\slash", "$HOME", "`id`"}},
      {R"("C:\path\n")", {R"(C:\path\n)"}},
      // No escapes in single quotes nor outside quotes.
      {R"('a\b' c\ d)", {R"(a\b)", R"(c\)", "d"}},
      // Nothing is expanded.
      {"$HOME ~ * $(id) `id` ;|&", {"$HOME", "~", "*", "$(id)", "`id`", ";|&"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommand(c.command), c.words) << c.command;
}

TEST(SplitCommand, UnterminatedQuoteIsAnError) {
  // A quote also stays open when the closing one is escaped, as in "abc\", or is of the other
  // kind.
  for (const std::string command : {"'abc", "x \"abc", R"("abc\")", R"("abc\)", "a 'b\" c", "\"a' b"}) {
    try {
      SplitCommand(command);
      ADD_FAILURE() << "no error for " << command;
    } catch (const rtl::EConvertError& e) {
      EXPECT_NE(std::string(e.what()).find("Unterminated"), std::string::npos) << e.what();
      // The message must repeat the whole command, not just the part from the open quote.
      EXPECT_NE(std::string(e.what()).find(command), std::string::npos) << e.what();
    }
  }
}
