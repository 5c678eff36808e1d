/*
 * Reads a command line from left to right and turns it into AtCommand records without running
 * anything. Parse picks a branch by the next character and lets a shared Reader consume that
 * command's text, so basic commands need no separator. E0H1S0? yields E with 0, H with 1 and a
 * query of register 0. The first text that fits no branch ends the parse, with the earlier
 * commands kept.
 */
#include "tools/modemsim/CommandParser.h"

#include <cctype>

namespace modemsim {

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool BelongsToParam(ParamKind kind, char c) {
  switch (kind) {
    case ParamKind::Decimal:
      return IsDigit(c) || c == ',';
    case ParamKind::Hex:
      return IsHexDigit(c) || c == ',';
    case ParamKind::Class:
      return IsDigit(c) || c == '.';
    case ParamKind::Rest:
      return c != ';';
  }
  return false;
}

// A cursor over the line. Peek and TakeWhile give upper case, so names compare in one case, while
// TakeRest keeps the text as typed. Skip does not check for the end, so call it only for
// characters already seen through Peek: with the position past the end, the substr in TakeRest
// would throw.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek(size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? Upper(text_[pos_ + ahead]) : '\0';
  }
  void Skip(size_t count = 1) { pos_ += count; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  template <typename Pred>
  std::string TakeWhile(Pred belongs) {
    const size_t start = pos_;
    while (!AtEnd() && belongs(text_[pos_])) ++pos_;
    std::string taken(text_.substr(start, pos_ - start));
    for (char& c : taken) c = Upper(c);
    return taken;
  }
  std::string TakeRest() {
    std::string rest(text_.substr(pos_));
    pos_ = text_.size();
    return rest;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// "+VLS=2", "#VTX", "+FCLASS=?", "#CLS?"
bool ReadExtended(Reader& in, const CommandParser::KindLookup& kinds, AtCommand& command) {
  const char prefix = in.Peek();
  in.Skip();
  // Letters are taken greedily, so +VTXH0 reads as the name +VTXH; a ';' has to separate the two
  // commands.
  const std::string letters = in.TakeWhile(IsLetter);
  if (letters.empty()) return false;
  command.name = std::string(1, prefix) + letters;
  // Tested before the plain '=', which would otherwise make +FCLASS=? a Set with an empty
  // argument.
  if (in.Peek() == '=' && in.Peek(1) == '?') {
    command.form = CommandForm::Test;
    in.Skip(2);
  } else if (in.Take('=')) {
    command.form = CommandForm::Set;
    const ParamKind kind = kinds(command.name);
    command.argument = in.TakeWhile([kind](char c) { return BelongsToParam(kind, c); });
  } else if (in.Take('?')) {
    command.form = CommandForm::Query;
  }
  in.Take(';');
  return true;
}

// "S30=60", "S0?"
bool ReadRegister(Reader& in, AtCommand& command) {
  in.Skip();
  command.name = "S";
  const std::string number = in.TakeWhile(IsDigit);
  // At most three digits keep std::stoi within range; the handler applies the limit of 255.
  if (number.empty() || number.size() > 3) return false;
  command.reg = std::stoi(number);
  if (in.Take('=')) {
    command.form = CommandForm::Set;
    // S0= gives an empty argument, which is left for the handler to judge.
    command.argument = in.TakeWhile(IsDigit);
  } else if (in.Take('?')) {
    command.form = CommandForm::Query;
  }
  return true;
}

}  // namespace

ParsedLine CommandParser::Parse(std::string_view body) const {
  ParsedLine parsed;
  Reader in(body);
  while (!in.AtEnd()) {
    const char c = in.Peek();
    if (c == ' ' || c == ';') {
      in.Skip();
      continue;
    }
    AtCommand command;
    bool read = true;
    if (c == '+' || c == '#') {
      read = ReadExtended(in, kinds_, command);
    } else if (c == '&') {
      in.Skip();
      read = IsLetter(in.Peek());
      if (read) {
        command.name = std::string("&") + in.Peek();
        in.Skip();
        command.argument = in.TakeWhile(IsDigit);
      }
    } else if (c == 'S') {
      read = ReadRegister(in, command);
    } else if (c == 'D') {
      // The dial string takes the rest of the line.
      in.Skip();
      command.name = "D";
      command.argument = in.TakeRest();
    } else if (IsLetter(c)) {
      in.Skip();
      command.name = std::string(1, c);
      command.argument = in.TakeWhile(IsDigit);
    } else {
      read = false;
    }
    if (!read) {
      parsed.malformed = true;
      break;
    }
    parsed.commands.push_back(std::move(command));
  }
  return parsed;
}

}  // namespace modemsim
