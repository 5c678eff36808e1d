/*
 * Turns the program's words into global options and a list of checked commands, or throws
 * EUsageError at the first word that does not fit. The option reader takes the leading words that
 * start with a dash and returns the index of the first command; from there each command is read in
 * turn, moving one shared index past its arguments and options. Words are checked against the
 * kinds in the command's table entry, so runners can convert counts and dates without checking
 * again. A mistake in the last command throws before the caller gets any of them.
 */
#include "tools/vmodem/CommandLine.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "calls/LogTime.h"
#include "calls/Screening.h"
#include "modem/voice/VoiceFormat.h"
#include "session/CountText.h"
#include "session/UsageError.h"
#include "tools/vmodem/CommandTable.h"

namespace vmodem {
namespace {

using session::EUsageError;
using session::ParseCount;

// Capitals only: a lower-case a to d is refused.
bool IsDtmfDigit(char C) { return std::string_view("0123456789*#ABCD").find(C) != std::string_view::npos; }

std::string Quoted(std::string_view Word) { return "'" + std::string(Word) + "'"; }

std::string VoiceFormatNames() {
  std::string names;
  for (const modem::voice::TVoiceFormatInfo& f : modem::voice::VoiceFormats())
    names += (names.empty() ? "" : ", ") + std::string(f.Name);
  return names;
}

// Checks a word that stands for Name in the command Command.
void CheckWord(std::string_view Command, std::string_view Name, TArgKind Kind, const std::string& Word) {
  switch (Kind) {
    case TArgKind::Count:
      if (!ParseCount(Word))
        throw EUsageError(std::string(Command) + ": " + std::string(Name) + " is a whole number, not " +
                          Quoted(Word));
      break;
    case TArgKind::Positive:
      // ParseCount is tested first, so the dereference happens only on a number; 0 is then
      // refused.
      if (!ParseCount(Word) || *ParseCount(Word) == 0)
        throw EUsageError(std::string(Command) + ": " + std::string(Name) +
                          " is a whole number from 1, not " + Quoted(Word));
      break;
    case TArgKind::Digits:
      // The loop below would accept an empty word, having no character to refuse.
      if (Word.empty()) throw EUsageError(std::string(Command) + ": " + std::string(Name) + " is empty");
      for (const char c : Word)
        if (!IsDtmfDigit(c))
          throw EUsageError(std::string(Command) + ": " + Quoted(Word) + " holds " +
                            Quoted(std::string(1, c)) + ", which is no DTMF digit (0-9 * # A-D)");
      break;
    case TArgKind::VoiceFormat:
      if (modem::voice::FindVoiceFormat(Word) == nullptr)
        throw EUsageError(std::string(Command) + ": " + Quoted(Word) + " is no voice format (" +
                          VoiceFormatNames() + ")");
      break;
    case TArgKind::FileKind:
      if (Word != "wav" && Word != "rmd" && Word != "raw")
        throw EUsageError(std::string(Command) + ": " + std::string(Name) + " is wav, rmd or raw, not " +
                          Quoted(Word));
      break;
    case TArgKind::Date:
      if (!calls::LogTimeFromIso(Word))
        throw EUsageError(std::string(Command) + ": " + std::string(Name) +
                          " is a date that exists (YYYY-MM-DD, optionally with THH:MM[:SS]), not " +
                          Quoted(Word));
      break;
    case TArgKind::Pattern: {
      std::string why;
      if (!calls::ValidPattern(Word, why))
        throw EUsageError(std::string(Command) + ": " + std::string(Name) + ": " + why);
      break;
    }
    // Text takes any word; device and compression names depend on the driver's maps, which are not
    // consulted here.
    case TArgKind::Text:
    case TArgKind::Device:
    case TArgKind::Compression:
      break;
  }
}

// Reads the words of the global options; returns the index of the first command.
class TOptionReader {
 public:
  TOptionReader(std::span<const std::string> Words, TOptions& Options) : words_(Words), options_(Options) {}

  std::size_t Read() {
    while (at_ < words_.size() && words_[at_].starts_with("-")) ReadOption();
    return at_;
  }

 private:
  void ReadOption() {
    // Stepping past the option first lets Value find its word at at_.
    const std::string& word = words_[at_++];
    if (word == "--help" || word == "-h") {
      options_.Help = true;
    } else if (word == "--version") {
      options_.Version = true;
    } else if (word == "-v") {
      options_.Verbosity += 1;
    } else if (word == "-vv") {
      options_.Verbosity += 2;
    } else {
      // Splits at the first equals sign: --set=A=B gives the name --set and the value A=B. Without
      // one, substr up to npos keeps the whole word.
      const std::size_t equals = word.find('=');
      const std::string name = word.substr(0, equals);
      const std::optional<std::string> inlineValue =
          equals == std::string::npos ? std::nullopt : std::optional(word.substr(equals + 1));
      if (name == "--device") {
        options_.Device = Value(name, "PATH", inlineValue);
      } else if (name == "--driver") {
        options_.Driver = Value(name, "NAME", inlineValue);
      } else if (name == "--load") {
        options_.LoadKey = Value(name, "KEY", inlineValue);
      } else if (name == "--set") {
        AddSetting(Value(name, "NAME=VALUE", inlineValue));
      } else if (name == "--log") {
        options_.LogFile = Value(name, "FILE", inlineValue);
      } else if (name == "--trace") {
        options_.TraceFile = Value(name, "FILE", inlineValue);
      } else if (name == "--format") {
        options_.VoiceFormat = Value(name, "NAME", inlineValue);
        CheckWord("--format", "NAME", TArgKind::VoiceFormat, options_.VoiceFormat);
      } else {
        throw EUsageError("unknown option " + Quoted(word));
      }
    }
  }

  std::string Value(const std::string& Name, std::string_view What,
                    const std::optional<std::string>& Inline) {
    std::string value;
    if (Inline) {
      value = *Inline;
    } else if (at_ < words_.size()) {
      // Taken whatever it looks like: in --log -v the file is named -v and the verbosity stays as
      // it was.
      value = words_[at_++];
    } else {
      throw EUsageError(Name + " needs " + std::string(What));
    }
    if (value.empty()) throw EUsageError(Name + " needs " + std::string(What) + ", not an empty word");
    return value;
  }

  void AddSetting(const std::string& Assignment) {
    // An equals sign at 0 means no name. A= is accepted and sets an empty value, and A=B=C gives A
    // the value B=C.
    const std::size_t equals = Assignment.find('=');
    if (equals == std::string::npos || equals == 0)
      throw EUsageError("--set takes NAME=VALUE, not " + Quoted(Assignment));
    options_.Settings.emplace_back(Assignment.substr(0, equals), Assignment.substr(equals + 1));
  }

  std::span<const std::string> words_;
  TOptions& options_;
  std::size_t at_ = 0;
};

// Reads one command with its arguments and options, starting at Words[At]; advances At past them.
TCommandCall ReadCommand(std::span<const std::string> Words, std::size_t& At) {
  const std::string& word = Words[At];
  TCommandCall call;
  call.Info = FindCommand(word);
  if (!call.Info) {
    if (word.starts_with("-"))
      throw EUsageError("the option " + Quoted(word) + " must come before the commands");
    throw EUsageError("unknown command " + Quoted(word));
  }
  ++At;
  const std::string command(call.Info->Name);
  for (const TArgSpec& arg : call.Info->Args) {
    // A command name ends the arguments here, so an optional argument can never be spelled like a
    // command; a required one takes the next word even if it is.
    if (arg.Optional && (At >= Words.size() || FindCommand(Words[At]))) break;
    if (At >= Words.size()) throw EUsageError(command + " needs " + std::string(arg.Name));
    CheckWord(command, arg.Name, arg.Kind, Words[At]);
    call.Args.push_back(Words[At++]);
  }
  // For a command without options a word starting with -- is left alone, and the next ReadCommand
  // refuses it as an option that must come before the commands.
  while (At < Words.size() && !call.Info->Options.empty() && Words[At].starts_with("--")) {
    // --name VALUE or --name=VALUE
    const std::size_t equals = Words[At].find('=');
    const std::string name = Words[At].substr(0, equals);
    const TOptionSpec* option = nullptr;
    for (const TOptionSpec& candidate : call.Info->Options)
      if (candidate.Name == name) option = &candidate;
    if (!option) throw EUsageError(command + ": unknown option " + Quoted(name));
    // Option returns the first match, so a second value would be silently ignored if it were let
    // through.
    if (call.Option(name)) throw EUsageError(command + ": " + name + " is given twice");
    if (option->Value.empty()) {
      if (equals != std::string::npos) throw EUsageError(command + ": " + name + " takes no value");
      // A flag is stored with an empty value; its presence alone makes Option return non-null.
      call.Options.emplace_back(name, "");
      ++At;
      continue;
    }
    std::string value;
    // Both ways step past the option's word. With --note as the last word value stays empty, and
    // the check below refuses it just as it does --note=.
    if (equals != std::string::npos)
      value = Words[At++].substr(equals + 1);
    else if (++At < Words.size())
      value = Words[At++];
    if (value.empty()) throw EUsageError(command + ": " + name + " needs " + std::string(option->Value));
    CheckWord(command, option->Value, option->Kind, value);
    call.Options.emplace_back(name, value);
  }
  // Only after the loop is it known which options were given, as they may come in any order.
  for (const TOptionSpec& option : call.Info->Options)
    if (option.Required && !call.Option(option.Name))
      throw EUsageError(command + " needs " + std::string(option.Name) + " " + std::string(option.Value));
  return call;
}

}  // namespace

TInvocation ParseCommandLine(std::span<const std::string> Words) {
  TInvocation invocation;
  // Each ReadCommand below advances at or throws, so the loop ends. Commands are read even after
  // --help, so --help with an unknown command still throws.
  std::size_t at = TOptionReader(Words, invocation.Options).Read();
  while (at < Words.size()) invocation.Calls.push_back(ReadCommand(Words, at));
  if (invocation.Calls.empty() && !invocation.Options.Help && !invocation.Options.Version)
    throw EUsageError("no command given");
  return invocation;
}

}  // namespace vmodem
