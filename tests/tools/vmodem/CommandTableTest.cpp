// vmodem's command table and command-line parser in-process: what a new row in the table must keep,
// and how the words of a command line become calls.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "session/CountText.h"
#include "session/UsageError.h"
#include "tools/vmodem/CommandLine.h"
#include "tools/vmodem/CommandTable.h"
#include "tools/vmodem/Usage.h"

namespace vmodem_test {
namespace {

using vmodem::TCommandInfo;

// Checks the table of commands and the parser that reads it by calling them directly, without
// starting the program. The first tests walk the table and look names up in it; the later ones
// give word lists to ParseCommandLine and examine the TInvocation it returns, which holds the
// global options and the calls in order. Calls are turned back into text by Shown, so that an
// expected result can be written as plain words. A refused command line arrives as an EUsageError,
// whose message is searched for the expected text.
TEST(CommandTable, EveryCommandIsUniqueRunnableAndInTheUsage) {
  const std::string usage = vmodem::UsageText();
  std::set<std::string_view> names;
  for (const TCommandInfo& command : vmodem::Commands()) {
    SCOPED_TRACE(std::string(command.Name));
    // insert reports false in second when the name is already in the set, which is how a duplicate
    // row is found.
    EXPECT_TRUE(names.insert(command.Name).second) << "given twice";
    EXPECT_FALSE(command.Name.starts_with("-")) << "would be read as an option";
    EXPECT_NE(command.Run, nullptr);
    EXPECT_FALSE(command.Summary.empty());
    // Addresses are compared, not contents: the lookup must return the row of the table itself,
    // not a copy or another row with the same name.
    EXPECT_EQ(vmodem::FindCommand(command.Name), &command);
    // The newline and two spaces tie the match to the start of an indented usage line, so a
    // mention in the middle of a sentence does not count.
    EXPECT_NE(usage.find("\n  " + std::string(command.Name)), std::string::npos);
    // A required argument after an optional one could never be told apart from the next command.
    bool optionalSeen = false;
    for (const vmodem::TArgSpec& arg : command.Args) {
      EXPECT_FALSE(arg.Name.empty());
      EXPECT_FALSE(optionalSeen && !arg.Optional) << arg.Name;
      // Updated after the check, so the first optional argument passes and only a required one
      // behind it fails. For TEXT [ANSWERS] the flag is false at both checks; in the reverse order
      // it would be true when TEXT is reached.
      optionalSeen = optionalSeen || arg.Optional;
    }
    // The dashes are part of the name in the table, and Shown prints option names with them too.
    for (const vmodem::TOptionSpec& option : command.Options) EXPECT_TRUE(option.Name.starts_with("--"));
  }
}

// Case, surrounding spaces and shortened names all count as different: "wait-" does not find
// wait-answer. An empty word finds nothing.
TEST(CommandTable, FindsOnlyTheExactSpelling) {
  EXPECT_NE(vmodem::FindCommand("wait-answer"), nullptr);
  for (const char* name : {"Init", "init ", "wait-", "", "--help"})
    EXPECT_EQ(vmodem::FindCommand(name), nullptr);
}

TEST(ParseCount, TakesDecimalDigitsUpToTheLargest32BitNumber) {
  // Leading zeros do not make a number octal: 0042 is 42. One above 2147483647 gives nothing
  // instead of wrapping round, and signs, spaces, hexadecimal and exponents are refused rather
  // than read up to the first odd character.
  const std::pair<const char*, std::optional<int32_t>> cases[] = {
      {"0", 0},
      {"0042", 42},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"0x10", std::nullopt},
      {"1e3", std::nullopt},
  };
  for (const auto& [word, count] : cases) {
    SCOPED_TRACE(word);
    // Both sides are optionals, so a count of 0 and a refused word stay distinct.
    EXPECT_EQ(session::ParseCount(word), count);
  }
}

// A parsed call written back as words: the name, its arguments, then its options as NAME=VALUE.
std::string Shown(const vmodem::TCommandCall& Call) {
  std::string shown(Call.Name());
  // An empty argument still adds its space. That is why "command ATI3 " ends in one in the cases
  // below: it shows that the empty word was taken as the optional argument and not dropped.
  for (const std::string& arg : Call.Args) shown += " " + arg;
  // Options appear in the order the call holds them, and the cases expect the order typed: rings,
  // messages, greeting. Both "--rings 4" and "--rings=4" come out as --rings=4.
  for (const auto& [name, value] : Call.Options) shown += " " + name + "=" + value;
  return shown;
}

// Calls holds one text per expected call, in the form Shown writes.
struct TParseCase {
  std::vector<std::string> Words;
  std::vector<std::string> Calls;
};

TEST(CommandLine, SplitsTheWordsIntoCallsWithTheirArguments) {
  // Required arguments win over command names: in "play record record play" the second word is the
  // argument of play, the third starts a new call, and the fourth is its argument.
  const TParseCase cases[] = {
      {{"init", "voice-on", "hangup"}, {"init", "voice-on", "hangup"}},
      {{"dial", "0123", "wait", "0"}, {"dial 0123", "wait 0"}},
      // An optional argument is taken unless the next word is a command name.
      {{"command", "ATZ", "init"}, {"command ATZ", "init"}},
      {{"command", "ATZ", "OK|ERROR", "init"}, {"command ATZ OK|ERROR", "init"}},
      {{"command", "ATI3", ""}, {"command ATI3 "}},
      // Arguments that look like commands are taken where an argument is required.
      {{"play", "record", "record", "play"}, {"play record", "record play"}},
      {{"answering-machine", "--rings", "4", "--messages", "m", "--greeting", "g", "hangup"},
       {"answering-machine --rings=4 --messages=m --greeting=g", "hangup"}},
      {{"answering-machine", "--rings=4", "--messages=m=n", "--greeting", "g"},
       {"answering-machine --rings=4 --messages=m=n --greeting=g"}},
  };
  for (const TParseCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Words));
    const vmodem::TInvocation invocation = vmodem::ParseCommandLine(c.Words);
    std::vector<std::string> calls;
    for (const vmodem::TCommandCall& call : invocation.Calls) calls.push_back(Shown(call));
    // Comparing the whole vectors also catches a missing, additional or reordered call.
    EXPECT_EQ(calls, c.Calls);
  }
}

// Mixes the two ways to give a value, as the next word and after an equals sign, which must lead
// to the same result.
TEST(CommandLine, ReadsTheOptionsBeforeTheCommands) {
  const std::vector<std::string> words = {"--device=/dev/ttyS1",
                                          "--driver",
                                          "IS-101",
                                          "-v",
                                          "-vv",
                                          "--set",
                                          "RecMaxLen=7",
                                          "--set=DialMode=P",
                                          "--load",
                                          "Modem",
                                          "--log",
                                          "log.txt",
                                          "--trace=trace.txt",
                                          "init"};
  const vmodem::TInvocation invocation = vmodem::ParseCommandLine(words);
  const vmodem::TOptions& options = invocation.Options;
  EXPECT_EQ(options.Device, "/dev/ttyS1");
  EXPECT_EQ(options.Driver, "IS-101");
  EXPECT_EQ(options.LoadKey, "Modem");
  EXPECT_EQ(options.LogFile, "log.txt");
  EXPECT_EQ(options.TraceFile, "trace.txt");
  // Each v counts, across words and within one: -v adds 1 and -vv adds 2.
  EXPECT_EQ(options.Verbosity, 3);
  using TSetting = std::pair<std::string, std::string>;
  // A repeated --set adds to the list instead of replacing the earlier one, and the order given is
  // kept.
  EXPECT_EQ(options.Settings, (std::vector<TSetting>{{"RecMaxLen", "7"}, {"DialMode", "P"}}));
  EXPECT_FALSE(options.Help);
  // Only init may be left as a call; the values of the options, such as IS-101 and log.txt, must
  // not end up among the commands.
  ASSERT_EQ(invocation.Calls.size(), 1u);
}

// A command line without a command is otherwise refused with "no command"; these two options lift
// that rule, and the list of calls is then empty.
TEST(CommandLine, HelpAndVersionNeedNoCommand) {
  const vmodem::TInvocation help = vmodem::ParseCommandLine(std::vector<std::string>{"--help"});
  EXPECT_TRUE(help.Options.Help);
  EXPECT_TRUE(help.Calls.empty());
  const vmodem::TInvocation version = vmodem::ParseCommandLine(std::vector<std::string>{"--version"});
  EXPECT_TRUE(version.Options.Version);
  EXPECT_TRUE(version.Calls.empty());
}

// Named is a part of the message, not all of it, so the wording around it may change.
struct TRefusedCase {
  std::vector<std::string> Words;
  std::string Named;
};

// The cases the process-level usage test does not run; each names the word at fault.
TEST(CommandLine, RefusesWhatItCannotRun) {
  // A missing value and an empty one are refused alike: "--messages" as the last word and
  // "--messages=" both report that DIR is needed. A bad count is named in either spelling of the
  // option.
  const TRefusedCase cases[] = {
      {{"--device"}, "--device needs PATH"},
      {{"--device=", "init"}, "not an empty word"},
      {{"--set", "Name", "init"}, "'Name'"},
      {{"beep", "933"}, "beep needs MS"},
      {{"wait", "2147483648"}, "'2147483648'"},
      {{"dtmf", ""}, "DIGITS is empty"},
      {{"answering-machine", "--greeting", "g", "--messages", "m", "--greeting", "h"},
       "--greeting is given twice"},
      {{"answering-machine", "--greeting", "g", "--messages"}, "--messages needs DIR"},
      {{"answering-machine", "--greeting", "g", "--messages="}, "--messages needs DIR"},
      {{"answering-machine", "--greeting=g", "--messages=m", "--calls=many"}, "'many'"},
      {{"answering-machine", "--greeting", "g", "--messages", "m", "--calls", "many"}, "'many'"},
      {{"init", "-v"}, "'-v' must come before the commands"},
  };
  for (const TRefusedCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Words));
    try {
      vmodem::ParseCommandLine(c.Words);
      // Reached only when the parser did not throw; without it an accepted command line would pass
      // unnoticed. The failure is not fatal, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const session::EUsageError& e) {
      EXPECT_NE(e.Message().find(c.Named), std::string::npos) << e.Message();
    }
  }
}

}  // namespace
}  // namespace vmodem_test
