/*
 * Turns script text into a list of steps and throws ScriptError at the first line it can't accept.
 * Load reads the whole file and passes it to Parse, which cuts it into lines, skips blank ones and
 * those starting with #, and splits the others into a keyword and the rest. ParseStep chooses the
 * step by keyword, while a LineReader checks the rest and puts the line number into error
 * messages. The steps hold their own copies of the text, so the source may go away afterwards.
 */
#include "tools/modemsim/Script.h"

#include "platform/rtl/Text.h"
#include "tools/modemsim/DialOutcome.h"
#include "tools/modemsim/Parameters.h"

#include <array>
#include <cctype>
#include <fstream>
#include <sstream>

namespace modemsim {

namespace {

// One hour; the limit has to fit the int that BasicNumber takes.
constexpr int kMaxMilliseconds = 3'600'000;

// A keyword that stands for a dle step with a fixed code: "busy" gives the same step as "dle b".
struct DleShortcut {
  std::string_view keyword;
  char code;
};

constexpr std::array<DleShortcut, 4> kDleShortcuts{
    {{"busy", 'b'}, {"dialtone", 'd'}, {"silence", 's'}, {"quiet", 'q'}}};

// Returns a view into the same buffer, so nothing is copied. It also removes the carriage return
// that a file with CR LF line ends leaves on each line. The casts are needed because isspace is
// undefined for negative char values.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Checks what follows the keyword on one line. It keeps a view of that text, so it must not
// outlive the script text being parsed.
class LineReader {
 public:
  LineReader(int number, std::string_view rest) : number_(number), rest_(rest) {}

  [[noreturn]] void Fail(const std::string& message) const {
    throw ScriptError("script line " + std::to_string(number_) + ": " + message);
  }
  // An empty rest is refused before BasicNumber sees it, since BasicNumber reads no digits as 0
  // and a bare "wait" would pass as a wait of 0 ms.
  int64_t Milliseconds() const {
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

// Accepts capitals only; the caller converts the digits to upper case first.
bool IsDtmfDigit(char c) { return std::string_view("0123456789*#ABCD").find(c) != std::string_view::npos; }

// "DATE=1217 TIME=1405 NMBR=5551234 NAME=JOHN DOE": a value runs to the next word with '='.
std::vector<std::pair<std::string, std::string>> CallerIdFields(const LineReader& in,
                                                                const std::string& text) {
  std::vector<std::pair<std::string, std::string>> fields;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    const size_t equals = word.find('=');
    // A word with a key before '=' starts a field; any other word, even one that begins with '=',
    // continues the value before it. "NAME=JOHN DOE" is read as "NAME=JOHN" and "DOE" and gives
    // the value "JOHN DOE". Several blanks between words become one space.
    if (equals != std::string::npos && equals > 0) {
      fields.emplace_back(word.substr(0, equals), word.substr(equals + 1));
    } else if (!fields.empty()) {
      fields.back().second += " " + word;
    } else {
      // There is no field yet that the word could continue.
      in.Fail("caller ID fields are KEY=VALUE, not \"" + word + "\"");
    }
  }
  return fields;
}

// Keywords match in any letter case, but an unknown one is reported as it was written. Each branch
// sets the kind and takes its argument through the LineReader, which throws if the argument
// doesn't fit.
ScriptStep ParseStep(int number, std::string_view keywordText, std::string_view rest) {
  const std::string keyword = rtl::LowerCase(keywordText);
  const LineReader in(number, rest);
  ScriptStep step;
  step.line = number;
  if (keyword == "wait") {
    step.kind = StepKind::Wait;
    step.number = in.Milliseconds();
  } else if (keyword == "ring") {
    in.Nothing();
    step.kind = StepKind::Ring;
  } else if (keyword == "callerid") {
    step.kind = StepKind::CallerId;
    step.fields = CallerIdFields(in, in.Text());
  } else if (keyword == "callerid-data") {
    step.kind = StepKind::CallerIdData;
    step.text = in.Text();
  } else if (keyword == "interject") {
    step.kind = StepKind::Interject;
    step.text = in.Text();
  } else if (keyword == "dtmf") {
    // The digits share the Dle kind and are sent as one code per character, so "dtmf 12a" is
    // stored as "12A" and later sends three codes.
    step.kind = StepKind::Dle;
    step.text = in.Text();
    for (char& c : step.text) {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (!IsDtmfDigit(c)) in.Fail("DTMF digits are 0-9, *, #, A-D");
    }
  } else if (keyword == "dle") {
    step.kind = StepKind::Dle;
    step.text = in.Text();
    if (step.text.size() != 1) in.Fail("dle takes one code character");
  } else if (keyword == "send") {
    step.kind = StepKind::Send;
    step.text = in.Text();
  } else if (keyword == "expect") {
    step.kind = StepKind::Expect;
    step.text = in.Text();
  } else if (keyword == "timeout") {
    step.kind = StepKind::Timeout;
    step.number = in.Milliseconds();
  } else if (keyword == "dial-result") {
    step.kind = StepKind::DialResult;
    step.text = in.Text();
    // An empty text is how the step says "default"; the argument itself can't be empty, because
    // Text refuses that.
    if (rtl::SameText(step.text, "default")) step.text.clear();
    // Any letter case is accepted, but the step stores the constant's own spelling.
    if (rtl::SameText(step.text, kSilentDial)) step.text = kSilentDial;
  } else if (keyword == "dial-delay") {
    step.kind = StepKind::DialDelay;
    step.number = in.Milliseconds();
  } else if (keyword == "hangup") {
    in.Nothing();
    step.kind = StepKind::HangUp;
  } else if (keyword == "voice") {
    step.kind = StepKind::Voice;
    step.text = in.Text();
    if (step.text.empty()) in.Fail("voice takes a WAV file");
  } else if (keyword == "end") {
    in.Nothing();
    step.kind = StepKind::End;
  } else {
    for (const DleShortcut& shortcut : kDleShortcuts) {
      if (keyword == shortcut.keyword) {
        in.Nothing();
        step.kind = StepKind::Dle;
        step.text.assign(1, shortcut.code);
        // Returns from inside the loop, because leaving the loop means that no shortcut matched
        // and leads to the error.
        return step;
      }
    }
    in.Fail("unknown step \"" + std::string(keywordText) + "\"");
  }
  return step;
}

}  // namespace

// Gives the keyword for log messages. Steps written as "dtmf", "busy" or another shortcut have the
// kind Dle and so appear as "dle".
std::string_view StepName(StepKind kind) {
  switch (kind) {
    case StepKind::Wait:
      return "wait";
    case StepKind::Ring:
      return "ring";
    case StepKind::CallerId:
      return "callerid";
    case StepKind::CallerIdData:
      return "callerid-data";
    case StepKind::Interject:
      return "interject";
    case StepKind::Dle:
      return "dle";
    case StepKind::Send:
      return "send";
    case StepKind::Expect:
      return "expect";
    case StepKind::Timeout:
      return "timeout";
    case StepKind::DialResult:
      return "dial-result";
    case StepKind::DialDelay:
      return "dial-delay";
    case StepKind::HangUp:
      return "hangup";
    case StepKind::End:
      return "end";
    case StepKind::Voice:
      return "voice";
  }
  // Reached only by a value outside the enumerators.
  return "step";
}

// An empty text, or one with only comments, gives a script without steps.
Script Script::Parse(std::string_view text) {
  Script script;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // A last line without a newline leaves nothing to read, which ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Skipped lines count too, so the numbers in messages agree with the file.
    ++number;
    if (line.empty() || line.front() == '#') continue;
    const size_t space = line.find_first_of(" \t");
    const std::string_view keyword = line.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
    script.steps_.push_back(ParseStep(number, keyword, rest));
  }
  return script;
}

// The text from str() is a temporary that lives until Parse returns, which is long enough for the
// views taken of it.
Script Script::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ScriptError("cannot read script " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str());
}

}  // namespace modemsim
