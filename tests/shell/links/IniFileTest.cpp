/*
 * Feeds literal texts to ParseIni and checks the two lists it returns: entries for the lines
 * understood and skipped for the lines rejected. Both carry line numbers counted from 1 over the
 * whole text, blank and comment lines included. The second argument is a name that appears at the
 * front of each skipped message; no file is opened. The comparison and print helpers below let
 * GoogleTest compare whole entry lists and show readable differences.
 */
#include "shell/links/IniFile.h"

#include <gtest/gtest.h>

using links::IniEntry;
using links::ParseIni;

namespace links {
// Sits in namespace links so that argument-dependent lookup finds it from inside the vector
// comparison; in an anonymous namespace it would not be found there.
bool operator==(const IniEntry& a, const IniEntry& b) {
  return a.section == b.section && a.key == b.key && a.value == b.value && a.line == b.line;
}
// GoogleTest finds this by the same lookup and uses it to print entries of a failed comparison.
void PrintTo(const IniEntry& e, std::ostream* os) {
  *os << e.line << ": [" << e.section << "] '" << e.key << "' = '" << e.value << "'";
}
}  // namespace links

TEST(ParseIni, ReadsSectionsKeysAndValuesTrimmed) {
  const std::string text =
      "\xEF\xBB\xBF; a comment\n"
      "# another\n"
      "\n"
      "  [ Links ]  \r\n"
      "\tClickServerHost =  clicks.test \r\n"
      "PublisherId=PUB=42\n"
      "AssociateTag =\n"
      "[Browser]\n"
      "Command = \"/opt/my browser\" --x ; a comment # too\n"
      "  ; indented comment\n"
      "Command = later";  // no line end at the end of the file
  const links::IniText ini = ParseIni(text, "shopping.conf");
  // The first "=" splits the line, so "PUB=42" keeps its own. An empty value still makes an entry,
  // quotes stay in the value, and a repeated key gives two entries in file order.
  EXPECT_EQ(ini.entries, std::vector<IniEntry>({
                             {"Links", "ClickServerHost", "clicks.test", 5},
                             {"Links", "PublisherId", "PUB=42", 6},
                             {"Links", "AssociateTag", "", 7},
                             {"Browser", "Command", "\"/opt/my browser\" --x", 9},
                             {"Browser", "Command", "later", 11},
                         }));
  EXPECT_TRUE(ini.skipped.empty());
}

TEST(ParseIni, AnInlineCommentStartsAtASemicolonOrHashAfterABlank) {
  struct Case {
    const char* line;
    const char* value;
  };
  // The blank before the mark decides: "a;b#c" stays whole, while "K = ; only a comment" has a
  // blank before ";" and ends up empty.
  const Case cases[] = {
      {"K = a.test   ; the click server", "a.test"},
      {"K = a.test\t# tab before", "a.test"},
      {"K = one two ; c ; d", "one two"},
      {"K = a;b#c", "a;b#c"},
      {"K = http://x.test/#frag", "http://x.test/#frag"},
      {"K = ; only a comment", ""},
      {"K =# no blank before it", "# no blank before it"},
  };
  for (const Case& c : cases) {
    const links::IniText ini = ParseIni(std::string("[S]  ; header comment\n") + c.line, "x");
    // Stops the test before entries[0] is touched when the line gave no entry.
    ASSERT_EQ(ini.entries.size(), 1u) << c.line;
    EXPECT_EQ(ini.entries[0].value, c.value) << c.line;
    EXPECT_TRUE(ini.skipped.empty()) << c.line;
  }
  // A comment does not rescue a line that is garbage before it.
  EXPECT_EQ(ParseIni("[S] x ; c\n", "x").skipped,
            std::vector<std::string>{"x:1: skipped: not a section header"});
}

TEST(ParseIni, SkipsAndReportsGarbageLinesWithTheirNumbers) {
  const std::string text =
      "Early = before any section\n"
      "[Links\n"
      "[]\n"
      "[Links] trailing\n"
      "[Links]\n"
      "just words\n"
      " = no key\n"
      "Good = yes\n"
      "\x01\xff\n";
  const links::IniText ini = ParseIni(text, "shopping.conf");
  // The entry keeps number 8, so skipped lines count as well.
  EXPECT_EQ(ini.entries, std::vector<IniEntry>({{"Links", "Good", "yes", 8}}));
  EXPECT_EQ(ini.skipped, std::vector<std::string>({
                             "shopping.conf:1: skipped: key outside any section",
                             "shopping.conf:2: skipped: not a section header",
                             "shopping.conf:3: skipped: section header without a name",
                             "shopping.conf:4: skipped: not a section header",
                             "shopping.conf:6: skipped: not a key = value line",
                             "shopping.conf:7: skipped: no key before '='",
                             "shopping.conf:9: skipped: not a key = value line",
                         }));
}

TEST(ParseIni, EmptyTextHasNoEntries) {
  // A byte order mark alone or a line of blanks counts as empty, not as garbage.
  for (const std::string_view text : {"", "\n\n", "\xEF\xBB\xBF", " \t\r\n"}) {
    const links::IniText ini = ParseIni(text, "x");
    EXPECT_TRUE(ini.entries.empty());
    EXPECT_TRUE(ini.skipped.empty());
  }
}
