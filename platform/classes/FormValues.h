#pragma once
// The form reader's view of values: a value of the text as a property's value, and the errors that
// name the line, the property and what was expected.
#include <string>

#include "platform/classes/ClassInfo.h"
#include "platform/classes/FormParser.h"

namespace classes {

std::string LinePrefix(int Line);  // "Line 7: "
// rtl::EReadError with the line.
[[noreturn]] void RaiseReadError(int Line, const std::string& What);
// "Line 7: Invalid value for Image2.Width: integer expected but string 'abc' found".
[[noreturn]] void RaiseInvalidValue(const TFormValue& Value, const std::string& Where,
                                    const std::string& Expected);

// The value of an Integer, Boolean, String, Enum or Set property; Where names it in errors.
TPropValue ReadValue(const TPropInfo& Info, const TFormValue& Value, const std::string& Where);
// A plain value of a property from DefineProperties: an integer, True or False, or a string.
TPropValue ReadPlainValue(const TFormValue& Value, const std::string& Where);

}  // namespace classes
