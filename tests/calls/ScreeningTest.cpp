/*
 * Checks the screening rules as plain functions of their arguments, with no database or modem.
 * PatternMatches compares one pattern with a number and a name, ValidPattern decides whether a
 * text may become a list entry, and Decide combines the lists, the caller ID and a table of
 * actions into a class, the matched pattern and an action. Most checks run through tables of
 * cases, so a new rule usually means a new row.
 */
#include "calls/Screening.h"

#include <gtest/gtest.h>

namespace calls {
namespace {

// One row: the pattern, the caller's number and name, and whether they should match.
struct TPatternCase {
  const char* Pattern;
  const char* Number;
  const char* Name;
  bool Matches;
};

TEST(ScreeningTest, PatternsMatchNumbersExactlyOrByPrefixAndNamesWithWildcardsWithoutCase) {
  const TPatternCase cases[] = {
      {"5551234", "5551234", "", true},
      {"5551234", "55512345", "", false},  // exact, not a prefix
      {"+1900*", "+19005550000", "", true},
      {"+1900*", "19005550000", "", false},
      {"555*", "", "", false},
      {"*spam*", "5551234", "TELE SPAM INC", true},
      {"j?hn doe", "", "JOHN DOE", true},
      {"j?hn doe", "", "JOHN DOES", false},
      {"*", "", "", false},  // a name pattern needs a name
      {"a*b*c*d*e*f*g", "", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
       false},
      {"5551234", "", "5551234", false},  // a number pattern is not matched against the name
  };
  for (const TPatternCase& c : cases)
    EXPECT_EQ(PatternMatches(c.Pattern, c.Number, c.Name), c.Matches)
        << c.Pattern << " / " << c.Number << " / " << c.Name;
}

TEST(ScreeningTest, PatternsThatCannotBeListEntriesAreRefused) {
  std::string why;
  EXPECT_TRUE(ValidPattern("+1900*", why));
  // Refused are an empty pattern, one with an escape character, and one of 101 characters, which
  // is over the permitted length.
  for (const std::string& pattern : {std::string(), std::string("a\x1b[2J"), std::string(101, '5')}) {
    // Cleared each time so that a reason left by the previous pattern cannot satisfy the check
    // below.
    why.clear();
    EXPECT_FALSE(ValidPattern(pattern, why)) << pattern;
    EXPECT_FALSE(why.empty());
  }
}

// Absence is the code sent in place of a number, such as 'P' or 'O' below; 0 means that none was
// given.
modem::TCallerId Caller(std::string Number, std::string Name = "", char Absence = 0) {
  modem::TCallerId id;
  id.Number = std::move(Number);
  id.Name = std::move(Name);
  id.NumberAbsence = Absence;
  return id;
}

TEST(ScreeningTest, ClassesFollowTheListsThenTheCallerIdAndEachClassGetsItsAction) {
  // The first caller below fits both entry 1 and entry 3. The allow entry stands last, so it has
  // to win by its kind and not by its position.
  const std::vector<TListEntry> lists = {{1, TListKind::Block, "+1900*", "premium", ""},
                                         {2, TListKind::Block, "*SPAM*", "", ""},
                                         {3, TListKind::Allow, "+19005551234", "the bank", ""}};
  const TScreeningRules rules;  // the defaults
  struct TCase {
    modem::TCallerId Caller;
    TCallClass Class;
    const char* Matched;
    TCallAction Action;
  };
  const TCase cases[] = {
      {Caller("+19005551234"), TCallClass::Allowed, "+19005551234", TCallAction::Ring},  // allow beats block
      {Caller("+19009999999"), TCallClass::Blocked, "+1900*", TCallAction::HangUp},
      {Caller("", "Tele Spam", 'P'), TCallClass::Blocked, "*SPAM*", TCallAction::HangUp},
      {Caller("", "", 'P'), TCallClass::Private, "", TCallAction::Screen},
      {Caller("", "", 'O'), TCallClass::Private, "", TCallAction::Screen},
      {modem::TCallerId{}, TCallClass::Private, "", TCallAction::Screen},  // no caller ID at all
      {Caller("5551234", "JOHN DOE"), TCallClass::Unknown, "", TCallAction::Voicemail},
  };
  // The row with "Tele Spam" and 'P' shows the order of the checks: a block entry that fits the
  // name decides before the missing number can make the call Private.
  for (const TCase& c : cases) {
    const TScreeningDecision decision = Decide(c.Caller, lists, rules);
    EXPECT_EQ(decision.Class, c.Class) << c.Caller.Number << " " << c.Caller.Name;
    EXPECT_EQ(decision.Matched, c.Matched) << c.Caller.Number;
    EXPECT_EQ(decision.Action, c.Action) << c.Caller.Number;
  }
  TScreeningRules custom;
  // Actions is indexed by the numeric value of the class, so the order of TCallClass and the
  // layout of this table must change together.
  custom.Actions[static_cast<size_t>(TCallClass::Unknown)] = TCallAction::Greeting;
  EXPECT_EQ(Decide(Caller("5551234"), {}, custom).Action, TCallAction::Greeting);
  EXPECT_EQ(Decide(Caller("5551234"), lists, TScreeningRules::AllTo(TCallAction::Voicemail)).Action,
            TCallAction::Voicemail);
}

}  // namespace
}  // namespace calls
