/*
 * Reads a script into a list of checked steps. Parse cuts the text into lines and each line into a
 * keyword and the rest; ParseStep finds the keyword in kSteps, reads the argument that row asks
 * for and lets the row's function refine it. Every failure inside a line goes through
 * LineReader::Fail, which adds the line number. Nothing is carried out here, so one bad line
 * rejects the whole script before any step has run.
 */
#include "tools/modemsim/Script.h"

#include "platform/rtl/Text.h"
#include "tools/modemsim/Parameters.h"
#include "tools/modemsim/ResultText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>
#include <utility>

namespace modemsim {

namespace {

constexpr int kMaxMilliseconds = 3'600'000;

// Also removes a carriage return, so scripts with CR LF line ends read the same.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The argument of one line together with its number for messages. It only views the text, so it
// must not outlive the string being parsed; what goes into a step is copied.
class LineReader {
 public:
  LineReader(int number, std::string_view rest) : number_(number), rest_(rest) {}

  [[noreturn]] void Fail(const std::string& message) const {
    throw ScriptError("script line " + std::to_string(number_) + ": " + message);
  }
  int64_t Milliseconds() const {
    // An empty argument is refused here because BasicNumber would count it as 0.
    const auto value = rest_.empty() ? std::nullopt : BasicNumber(rest_, 0, kMaxMilliseconds);
    if (!value)
      Fail("expected milliseconds (0 to " + std::to_string(kMaxMilliseconds) + "), not \"" +
           std::string(rest_) + "\"");
    return *value;
  }
  std::string Text() const {
    if (rest_.empty()) Fail("the step needs a text");
    return std::string(rest_);
  }
  void Nothing() const {
    if (!rest_.empty()) Fail("the step takes nothing after it");
  }

 private:
  int number_;
  std::string_view rest_;
};

bool IsDtmfDigit(char c) { return std::string_view("0123456789*#ABCD").find(c) != std::string_view::npos; }

// "DATE=1217 TIME=1405 NMBR=5551234 NAME=JOHN DOE": a value runs to the next word with '='.
std::vector<std::pair<std::string, std::string>> CallerIdFields(const LineReader& in,
                                                                const std::string& text) {
  std::vector<std::pair<std::string, std::string>> fields;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    const size_t equals = word.find('=');
    // In "NMBR=5551234 NAME=JOHN DOE" the word DOE has no '=' and joins the NAME value after a
    // single space, however many stood in the script. A word that starts with '=' is joined the
    // same way, as it has no key.
    if (equals != std::string::npos && equals > 0) {
      fields.emplace_back(word.substr(0, equals), word.substr(equals + 1));
    } else if (!fields.empty()) {
      fields.back().second += " " + word;
    } else {
      in.Fail("caller ID fields are KEY=VALUE, not \"" + word + "\"");
    }
  }
  return fields;
}

// The caller ID step keeps its fields, not the text.
void ReadCallerIdFields(const LineReader& in, ScriptStep& step) {
  // The exchange empties step.text while handing its old content to the parser.
  step.fields = CallerIdFields(in, std::exchange(step.text, {}));
}

void CheckDtmfDigits(const LineReader& in, ScriptStep& step) {
  for (char& c : step.text) {
    // Upper case is stored before the check, so "12ab" is accepted and sent as the codes "12AB".
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!IsDtmfDigit(c)) in.Fail("DTMF digits are 0-9, *, #, A-D");
  }
}

void CheckDleCode(const LineReader& in, ScriptStep& step) {
  if (step.text.size() != 1) in.Fail("dle takes one code character");
}

void SpellDialResult(const LineReader&, ScriptStep& step) {
  // An empty text is what makes DialAnswer choose its default. "none" in any case becomes
  // kSilentDial, so that later code can compare it exactly; other outcomes keep the script's
  // spelling.
  if (rtl::SameText(step.text, "default")) step.text.clear();
  if (rtl::SameText(step.text, kSilentDial)) step.text = kSilentDial;
}

// What a step takes after its keyword.
enum class Argument { Nothing, Milliseconds, Text };

// One row of the step table. Adding a spelling takes just a row; several rows may share a kind, as
// "dtmf" and "busy" both become Dle steps.
struct StepSpelling {
  std::string_view keyword;
  StepKind kind;
  Argument argument;
  // Checks or reads the text further; nullptr: it stays as it is.
  void (*read)(const LineReader&, ScriptStep&) = nullptr;
  char dleCode = 0;  // the code a shortcut for a DLE step sends
};

// The first row of a kind gives its name (StepName).
constexpr std::array<StepSpelling, 19> kSteps{{
    {"wait", StepKind::Wait, Argument::Milliseconds},
    {"ring", StepKind::Ring, Argument::Nothing},
    {"callerid", StepKind::CallerId, Argument::Text, ReadCallerIdFields},
    {"callerid-data", StepKind::CallerIdData, Argument::Text},
    {"interject", StepKind::Interject, Argument::Text},
    {"dle", StepKind::Dle, Argument::Text, CheckDleCode},
    {"dtmf", StepKind::Dle, Argument::Text, CheckDtmfDigits},
    {"busy", StepKind::Dle, Argument::Nothing, nullptr, 'b'},
    {"dialtone", StepKind::Dle, Argument::Nothing, nullptr, 'd'},
    {"silence", StepKind::Dle, Argument::Nothing, nullptr, 's'},
    {"quiet", StepKind::Dle, Argument::Nothing, nullptr, 'q'},
    {"send", StepKind::Send, Argument::Text},
    {"expect", StepKind::Expect, Argument::Text},
    {"timeout", StepKind::Timeout, Argument::Milliseconds},
    {"dial-result", StepKind::DialResult, Argument::Text, SpellDialResult},
    {"dial-delay", StepKind::DialDelay, Argument::Milliseconds},
    {"hangup", StepKind::HangUp, Argument::Nothing},
    {"end", StepKind::End, Argument::Nothing},
    {"voice", StepKind::Voice, Argument::Text},
}};

ScriptStep ParseStep(int number, std::string_view keywordText, std::string_view rest) {
  const std::string keyword = rtl::LowerCase(keywordText);
  const LineReader in(number, rest);
  const auto spelling =
      std::find_if(kSteps.begin(), kSteps.end(), [&](const StepSpelling& s) { return s.keyword == keyword; });
  // Fail does not return, so the iterator below is valid. The message quotes the keyword as
  // written, not in lower case.
  if (spelling == kSteps.end()) in.Fail("unknown step \"" + std::string(keywordText) + "\"");
  ScriptStep step;
  step.line = number;
  step.kind = spelling->kind;
  switch (spelling->argument) {
    case Argument::Nothing:
      in.Nothing();
      break;
    case Argument::Milliseconds:
      step.number = in.Milliseconds();
      break;
    case Argument::Text:
      step.text = in.Text();
      break;
  }
  // A shortcut such as "busy" has no argument, so its code 'b' becomes the text and the step looks
  // just like "dle b".
  if (spelling->dleCode != 0) step.text.assign(1, spelling->dleCode);
  // Runs last, because the read functions work on the text stored above.
  if (spelling->read) spelling->read(in, step);
  return step;
}

}  // namespace

// Shortcuts share the name of their kind: a "busy" step is called "dle", the first Dle row.
std::string_view StepName(StepKind kind) {
  for (const StepSpelling& spelling : kSteps)
    if (spelling.kind == kind) return spelling.keyword;
  return "step";
}

Script Script::Parse(std::string_view text) {
  Script script;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // A last line without a newline is still read; the text then becomes empty and ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Blank lines and comments count too, so the numbers in messages match the file.
    ++number;
    // '#' starts a comment only at the front of a line; "expect AT#CLS=8" keeps its '#'.
    if (line.empty() || line.front() == '#') continue;
    const size_t space = line.find_first_of(" \t");
    const std::string_view keyword = line.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
    script.steps_.push_back(ParseStep(number, keyword, rest));
  }
  return script;
}

Script Script::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ScriptError("cannot read script " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str());
}

}  // namespace modemsim
