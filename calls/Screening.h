#pragma once
// What happens to a call, decided from its caller ID and the block and allow lists: the caller's class
// and the action that the class is given. This is the one place that decides it; the answering
// machine only carries the decision out.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modem/support/CallerId.h"

namespace calls {

enum class TCallClass { Allowed, Blocked, Private, Unknown };
enum class TCallAction { Ring, HangUp, Greeting, Voicemail, Screen };
enum class TListKind { Block, Allow };

// "allowed", "blocked", "private", "unknown"; "ring", "hangup", "greeting", "voicemail", "screen";
// "block", "allow". The names are those of the configuration file, the call log and the JSON keys.
std::string_view ClassName(TCallClass Class);
std::string_view ActionName(TCallAction Action);
std::string_view ListName(TListKind Kind);
std::optional<TCallClass> ClassFromName(std::string_view Name);
std::optional<TCallAction> ActionFromName(std::string_view Name);
std::optional<TListKind> ListFromName(std::string_view Name);

struct TListEntry {
  int64_t Id = 0;
  TListKind Kind = TListKind::Block;
  std::string Pattern;  // "5551234", "+1900*" or a name pattern ("*SPAM*", "J?HN DOE")
  std::string Note;
  std::string Added;  // "2027-01-04 10:00:00", local time
};

// Whether Pattern can be a list entry: not empty, no control characters, at most 100 bytes; the
// reason in Why when not.
bool ValidPattern(std::string_view Pattern, std::string& Why);

// A pattern of digits (with a leading '+' and a trailing '*' allowed) is a number: exact, or a prefix
// with the '*'. Anything else is a name pattern, matched against the name without case, where '*' is
// any run of characters and '?' any one.
bool IsNumberPattern(std::string_view Pattern);
bool PatternMatches(std::string_view Pattern, std::string_view Number, std::string_view Name);

struct TScreeningRules {
  // By TCallClass: allowed callers ring, blocked ones are hung up on, private ones are screened and
  // unknown ones reach the voicemail.
  std::array<TCallAction, 4> Actions{TCallAction::Ring, TCallAction::HangUp, TCallAction::Screen,
                                     TCallAction::Voicemail};
  char ScreenDigit = '1';
  int ScreenSeconds = 8;

  TCallAction ActionFor(TCallClass Class) const { return Actions[static_cast<size_t>(Class)]; }
  // Every class gets Action (the plain answering machine: Voicemail for all).
  static TScreeningRules AllTo(TCallAction Action);
};

struct TScreeningDecision {
  TCallClass Class = TCallClass::Unknown;
  std::string Matched;  // the pattern of the list entry that decided the class, or empty
  TCallAction Action = TCallAction::Voicemail;
};

// Allowed when an allow entry matches; else blocked when a block entry matches; else private when the
// caller ID withholds the number (P) or has none to give (O) or no caller ID came; else unknown.
TScreeningDecision Decide(const modem::TCallerId& Caller, const std::vector<TListEntry>& Lists,
                          const TScreeningRules& Rules);

}  // namespace calls
