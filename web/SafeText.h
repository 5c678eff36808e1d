#pragma once
// Text from the line (caller names and numbers can hold anything) on its way into a page or a response.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace web {

// For HTML text and attribute values: & < > " ' as character references.
std::string HtmlEscaped(std::string_view Text);

// A response body: bytes that are not UTF-8 become U+FFFD, and < > & are written as \u escapes, so no
// string in it can open markup or close a script even where a browser guesses the type.
std::string JsonText(const nlohmann::json& Value);

}  // namespace web
