/*
 * Sorts a caller into a class by the allow and block lists and looks up the action for that class.
 * Decide tries each entry through PatternMatches, which compares number patterns with the number
 * and others with the name. The name tables serve both directions, from value to text and back.
 */
#include "calls/Screening.h"

#include <cctype>

namespace calls {
namespace {

// ValidPattern's message spells this number out, so the two must change together.
constexpr size_t kMostPatternBytes = 100;

// The enum's value is the index into its table, so each table must keep the order of its enum in
// Screening.h.
constexpr std::string_view kClassNames[] = {"allowed", "blocked", "private", "unknown"};
constexpr std::string_view kActionNames[] = {"ring", "hangup", "greeting", "voicemail", "screen"};
constexpr std::string_view kListNames[] = {"block", "allow"};

template <typename T, size_t N>
std::optional<T> FromName(const std::string_view (&Names)[N], std::string_view Name) {
  for (size_t i = 0; i < N; ++i)
    if (Names[i] == Name) return static_cast<T>(i);
  return std::nullopt;
}

// toupper is undefined for negative values other than EOF, which a plain char above 0x7F can be;
// hence the cast.
char Folded(char C) { return static_cast<char>(std::toupper(static_cast<unsigned char>(C))); }

// '*' any run, '?' any one character; letters without case. Iterative, with one point to go back to,
// so a hostile pattern costs at most the product of the lengths.
bool GlobMatches(std::string_view Pattern, std::string_view Text) {
  size_t p = 0;
  size_t t = 0;
  size_t starAt = std::string_view::npos;
  size_t resumeAt = 0;
  while (t < Text.size()) {
    if (p < Pattern.size() && (Pattern[p] == '?' || Folded(Pattern[p]) == Folded(Text[t]))) {
      ++p;
      ++t;
    } else if (p < Pattern.size() && Pattern[p] == '*') {
      // The star first takes nothing; resumeAt remembers where the text after it starts.
      starAt = p++;
      resumeAt = t;
    } else if (starAt != std::string_view::npos) {
      // On a mismatch the latest star takes one more character and matching resumes behind it.
      // With "*SPAM" and "XSPAM", S fails against X, the star takes X, and the rest matches.
      p = starAt + 1;
      t = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < Pattern.size() && Pattern[p] == '*') ++p;
  return p == Pattern.size();
}

}  // namespace

std::string_view ClassName(TCallClass Class) { return kClassNames[static_cast<size_t>(Class)]; }
std::string_view ActionName(TCallAction Action) { return kActionNames[static_cast<size_t>(Action)]; }
std::string_view ListName(TListKind Kind) { return kListNames[static_cast<size_t>(Kind)]; }

std::optional<TCallClass> ClassFromName(std::string_view Name) {
  return FromName<TCallClass>(kClassNames, Name);
}
std::optional<TCallAction> ActionFromName(std::string_view Name) {
  return FromName<TCallAction>(kActionNames, Name);
}
std::optional<TListKind> ListFromName(std::string_view Name) { return FromName<TListKind>(kListNames, Name); }

bool ValidPattern(std::string_view Pattern, std::string& Why) {
  if (Pattern.empty()) {
    Why = "the pattern is empty";
    return false;
  }
  if (Pattern.size() > kMostPatternBytes) {
    Why = "the pattern is longer than 100 bytes";
    return false;
  }
  // The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as negative and so as
  // control characters.
  for (const char c : Pattern)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      Why = "the pattern holds a control character";
      return false;
    }
  return true;
}

bool IsNumberPattern(std::string_view Pattern) {
  // At least one digit must remain, so "*" and "+*" are name patterns.
  if (!Pattern.empty() && Pattern.front() == '+') Pattern.remove_prefix(1);
  if (!Pattern.empty() && Pattern.back() == '*') Pattern.remove_suffix(1);
  if (Pattern.empty()) return false;
  for (const char c : Pattern)
    if (c < '0' || c > '9') return false;
  return true;
}

bool PatternMatches(std::string_view Pattern, std::string_view Number, std::string_view Name) {
  if (IsNumberPattern(Pattern)) {
    // The '+' is part of the comparison: "+1900*" matches "+19005551234" but not "19005551234".
    if (Pattern.back() == '*') return Number.starts_with(Pattern.substr(0, Pattern.size() - 1));
    return Number == Pattern;
  }
  // Without a name nothing matches, not even "*".
  return !Name.empty() && GlobMatches(Pattern, Name);
}

TScreeningRules TScreeningRules::AllTo(TCallAction Action) {
  TScreeningRules rules;
  rules.Actions.fill(Action);
  return rules;
}

TScreeningDecision Decide(const modem::TCallerId& Caller, const std::vector<TListEntry>& Lists,
                          const TScreeningRules& Rules) {
  TScreeningDecision decision;
  const auto find = [&](TListKind Kind) -> const TListEntry* {
    for (const TListEntry& entry : Lists)
      if (entry.Kind == Kind && PatternMatches(entry.Pattern, Caller.Number, Caller.Name)) return &entry;
    return nullptr;
  };
  // The allow list goes first, so an entry there overrides a block on the same caller. Both lists
  // come before the check for a missing number, so a caller who withholds it can still be matched
  // by name.
  if (const TListEntry* allowed = find(TListKind::Allow)) {
    decision.Class = TCallClass::Allowed;
    decision.Matched = allowed->Pattern;
  } else if (const TListEntry* blocked = find(TListKind::Block)) {
    decision.Class = TCallClass::Blocked;
    decision.Matched = blocked->Pattern;
  } else if (Caller.Number.empty() || Caller.NumberAbsence != 0) {
    decision.Class = TCallClass::Private;
  } else {
    decision.Class = TCallClass::Unknown;
  }
  decision.Action = Rules.ActionFor(decision.Class);
  return decision;
}

}  // namespace calls
