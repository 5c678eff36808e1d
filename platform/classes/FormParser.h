#pragma once
// The parser of the text form-definition format. It turns the text into a tree of objects with their
// properties before any component is touched, so a malformed definition changes nothing.
//
//   object Store: TStore               (or "object TStore" for an unnamed component)
//     Left = 192                       properties first: Name = value, dotted for nested objects
//     Font.Name = 'MS Sans Serif'
//     Hint = 'one'#13#10 +             strings joined with + across lines
//       'two'
//     Anchors = [akLeft, akTop]
//     Mask2 = {04000000}
//     object Image2: TImage            then the nested objects
//     end
//   end
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/FormLexer.h"

namespace classes {

// Objects nest at most this deep (the root is level 1); deeper input is refused.
inline constexpr int kMaxFormDepth = 64;

struct TFormValue {
  enum class TKind { Integer, String, Identifier, Set, Binary };
  TKind Kind = TKind::Integer;
  int32_t Integer = 0;
  std::string Text{};                   // string bytes or identifier
  std::vector<std::string> Elements{};  // set elements
  std::vector<uint8_t> Bytes{};         // binary
  int Line = 0;

  // How an error message names the value: 'abc', string 'x', [a, b], binary value.
  std::string Describe() const;
};

struct TFormProperty {
  std::string Name{};  // as written, dotted for nested objects
  TFormValue Value{};
  int Line = 0;
};

struct TFormObject {
  std::string Name{};  // empty for an unnamed component
  std::string ClassName{};
  int Line = 0;
  std::vector<TFormProperty> Properties{};
  std::vector<TFormObject> Children{};
};

// Raises EParserError naming the line and what was expected.
TFormObject ParseForm(std::string_view Text);

}  // namespace classes
