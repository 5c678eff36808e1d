/*
 * A recursive-descent parser over a lexer that holds one current token. Each parsing method
 * expects the first token of its construct to be current and leaves the token after it current, so
 * the methods can be chained without looking back. The tree is built and returned by value. A
 * mistake leaves through the lexer's error calls, which do not return, so the caller gets a whole
 * tree or an exception.
 */
#include "platform/classes/FormParser.h"

namespace classes {
namespace {

class TParser {
 public:
  explicit TParser(std::string_view Text) : lexer_(Text) {}

  TFormObject ParseRoot() {
    TFormObject root = ParseObject(1);
    if (Token().Kind != TTokenKind::EndOfFile) lexer_.Expected("End of file");
    return root;
  }

 private:
  const TToken& Token() const { return lexer_.Token(); }

  // Includes the two unsupported words so that they reach ParseObject and get its specific message
  // instead of being taken for property names.
  bool AtObject() const {
    return Token().IsKeyword("object") || Token().IsKeyword("inherited") || Token().IsKeyword("inline");
  }

  bool AtProperty() const {
    return Token().Kind == TTokenKind::Identifier && !AtObject() && !Token().IsKeyword("end");
  }

  // A plain identifier: a component or class name.
  std::string ExpectName(std::string_view What) {
    // The lexer delivers Font.Name as a single identifier, so a dot has to be refused here.
    if (Token().Kind != TTokenKind::Identifier || Token().Text.find('.') != std::string::npos)
      lexer_.Expected(What);
    std::string name = Token().Text;
    lexer_.Next();
    return name;
  }

  // Depth is 1 for the root and grows by one per nesting level. Level 64 is still read and level
  // 65 raises, which bounds the recursion here and in code that walks the tree.
  TFormObject ParseObject(int Depth) {
    if (Token().IsKeyword("inherited") || Token().IsKeyword("inline"))
      lexer_.Error(Token().Line, "'" + Token().Text + "' objects are not supported");
    if (!Token().IsKeyword("object")) lexer_.Expected("'object'");
    if (Depth > kMaxFormDepth)
      lexer_.Error(Token().Line, "Objects nested deeper than " + std::to_string(kMaxFormDepth) + " levels");
    TFormObject object{.Line = Token().Line};
    lexer_.Next();
    // Whether this is a name or a class shows only at the next token: a colon makes it the name,
    // anything else the class.
    std::string first = ExpectName("Identifier");
    if (Token().IsSymbol(':')) {
      lexer_.Next();
      object.Name = std::move(first);
      object.ClassName = ExpectName("Class name");
    } else {
      object.ClassName = std::move(first);
    }
    while (AtProperty()) object.Properties.push_back(ParseProperty());
    while (AtObject()) object.Children.push_back(ParseObject(Depth + 1));
    // Properties must precede nested objects; one written after a child ends both loops and is
    // refused here.
    if (!Token().IsKeyword("end")) lexer_.Expected("'end'");
    lexer_.Next();
    return object;
  }

  TFormProperty ParseProperty() {
    TFormProperty property{.Name = Token().Text, .Line = Token().Line};
    lexer_.Next();
    if (!Token().IsSymbol('=')) lexer_.Expected("'='");
    lexer_.Next();
    property.Value = ParseValue();
    return property;
  }

  TFormValue ParseValue() {
    // Kind starts as Integer, which is why the Integer case below does not set it.
    TFormValue value{.Line = Token().Line};
    switch (Token().Kind) {
      case TTokenKind::Integer:
        value.Integer = Token().Integer;
        value.Text = Token().Text;
        break;
      case TTokenKind::Identifier:
        value.Kind = TFormValue::TKind::Identifier;
        value.Text = Token().Text;
        break;
      case TTokenKind::Binary:
        value.Kind = TFormValue::TKind::Binary;
        value.Bytes = Token().Bytes;
        break;
      case TTokenKind::String:
        value.Kind = TFormValue::TKind::String;
        value.Text = Token().Text;
        lexer_.Next();
        // The loop already stands on the token after the last piece, so this case returns without
        // the shared Next() below.
        while (Token().IsSymbol('+')) {
          lexer_.Next();
          if (Token().Kind != TTokenKind::String) lexer_.Expected("String");
          value.Text += Token().Text;
          lexer_.Next();
        }
        return value;
      case TTokenKind::Symbol:
        if (Token().IsSymbol('[')) {
          value.Kind = TFormValue::TKind::Set;
          ParseSetElements(value.Elements);
          return value;
        }
        // Symbols other than an opening bracket share the error for a missing value.
        [[fallthrough]];
      case TTokenKind::EndOfFile:
        lexer_.Expected("Property value");
    }
    lexer_.Next();
    return value;
  }

  // Entered on '[' and left after ']'. [] yields no elements, while [a,] raises because a comma
  // must be followed by an identifier.
  void ParseSetElements(std::vector<std::string>& Elements) {
    lexer_.Next();
    if (!Token().IsSymbol(']'))
      for (;;) {
        if (Token().Kind != TTokenKind::Identifier) lexer_.Expected("Set element");
        Elements.push_back(Token().Text);
        lexer_.Next();
        if (Token().IsSymbol(']')) break;
        if (!Token().IsSymbol(',')) lexer_.Expected("',' or ']'");
        lexer_.Next();
      }
    lexer_.Next();
  }

  TFormLexer lexer_;
};

}  // namespace

std::string TFormValue::Describe() const {
  switch (Kind) {
    case TKind::String:
      return TToken{.Kind = TTokenKind::String, .Text = Text}.Describe();
    case TKind::Binary:
      return "binary value";
    case TKind::Set: {
      std::string text = "[";
      for (size_t i = 0; i < Elements.size(); ++i) text += (i ? ", " : "") + Elements[i];
      return text + "]";
    }
    case TKind::Integer:
    case TKind::Identifier:
      break;
  }
  return "'" + Text + "'";
}

TFormObject ParseForm(std::string_view Text) { return TParser(Text).ParseRoot(); }

}  // namespace classes
