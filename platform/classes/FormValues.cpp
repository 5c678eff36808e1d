/*
 * Converts parsed values to property values according to the property's kind, and builds the read
 * errors with line and property. Identifiers are resolved through the property's own table,
 * without regard to case. A value of the wrong kind raises instead of being coerced.
 */
#include "platform/classes/FormValues.h"

#include <optional>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

namespace classes {
namespace {

using TKind = TFormValue::TKind;

// The first row named Name, or null.
const TIdentMapEntry* FindIdent(std::span<const TIdentMapEntry> Idents, std::string_view Name) {
  for (const TIdentMapEntry& row : Idents)
    if (rtl::SameText(row.Name, Name)) return &row;
  return nullptr;
}

[[noreturn]] void UnknownIdent(const TFormValue& Value, const std::string& Where, std::string_view Name) {
  RaiseReadError(Value.Line,
                 "Invalid value for " + Where + ": unknown identifier '" + std::string(Name) + "'");
}

// A missing row raises, so the caller can use the result without a check.
int64_t IdentValue(const TPropInfo& Info, const TFormValue& Value, const std::string& Where,
                   std::string_view Name) {
  const TIdentMapEntry* row = FindIdent(Info.Idents, Name);
  if (!row) UnknownIdent(Value, Where, Name);
  return row->Value;
}

// An empty result means "not a Boolean" and leaves the error to the caller, as ReadValue and
// ReadPlainValue word it differently.
std::optional<bool> BooleanIdent(const TFormValue& Value) {
  if (Value.Kind != TKind::Identifier) return std::nullopt;
  if (rtl::SameText(Value.Text, "True")) return true;
  if (rtl::SameText(Value.Text, "False")) return false;
  return std::nullopt;
}

}  // namespace

std::string LinePrefix(int Line) { return "Line " + std::to_string(Line) + ": "; }

void RaiseReadError(int Line, const std::string& What) { throw rtl::EReadError(LinePrefix(Line) + What); }

void RaiseInvalidValue(const TFormValue& Value, const std::string& Where, const std::string& Expected) {
  RaiseReadError(Value.Line,
                 "Invalid value for " + Where + ": " + Expected + " but " + Value.Describe() + " found");
}

// Raises unless the value fits the property's kind. Cases without a final return end in a call
// that does not return, so none falls into the next.
TPropValue ReadValue(const TPropInfo& Info, const TFormValue& Value, const std::string& Where) {
  switch (Info.Kind) {
    case TPropKind::Integer:
      if (Value.Kind == TKind::Integer) return int64_t{Value.Integer};
      // An integer property with an identifier table takes names as well as numbers; without a
      // table a name is refused as not being an integer.
      if (Value.Kind == TKind::Identifier && !Info.Idents.empty())
        return IdentValue(Info, Value, Where, Value.Text);
      RaiseInvalidValue(Value, Where, "integer expected");
    case TPropKind::Boolean:
      if (const std::optional<bool> b = BooleanIdent(Value)) return *b;
      RaiseInvalidValue(Value, Where, "True or False expected");
    case TPropKind::String:
      if (Value.Kind == TKind::String) return Value.Text;
      RaiseInvalidValue(Value, Where, "string expected");
    case TPropKind::Enum:
      // Unlike an Integer property, an Enum takes no number, only a name from its table.
      if (Value.Kind == TKind::Identifier) return IdentValue(Info, Value, Where, Value.Text);
      RaiseInvalidValue(Value, Where, "identifier expected");
    case TPropKind::Set: {
      if (Value.Kind != TKind::Set) RaiseInvalidValue(Value, Where, "set expected");
      uint64_t mask = 0;
      // Each element's table value is a bit position: values 0 and 2 give 1 | 4 = 5. Repeating an
      // element changes nothing, and an empty set gives 0.
      for (const std::string& element : Value.Elements) {
        const int64_t bit = IdentValue(Info, Value, Where, element);
        // Shifting a 64-bit value by a negative count or by 64 and more is undefined, so such a
        // row is reported as an unknown identifier.
        if (bit < 0 || bit > 63) UnknownIdent(Value, Where, element);
        mask |= uint64_t{1} << bit;
      }
      return static_cast<int64_t>(mask);
    }
    // The form reader handles these three kinds itself before it calls ReadValue.
    case TPropKind::Persistent:
    case TPropKind::Component:
    case TPropKind::Event:
      break;
  }
  RaiseReadError(Value.Line, "Property " + Where + " does not take a plain value");
}

// There is no property table entry to consult here, so the value's own form decides the type, and
// identifiers other than True and False are refused.
TPropValue ReadPlainValue(const TFormValue& Value, const std::string& Where) {
  if (Value.Kind == TKind::Integer) return int64_t{Value.Integer};
  if (Value.Kind == TKind::String) return Value.Text;
  if (const std::optional<bool> b = BooleanIdent(Value)) return *b;
  RaiseInvalidValue(Value, Where, "integer, True, False or string expected");
}

}  // namespace classes
