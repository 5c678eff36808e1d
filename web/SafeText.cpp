/*
 * Escapes text on its way to a browser, for HTML and for JSON bodies. Both functions make one pass
 * over the bytes, so a replacement is not escaped again, and the bytes of multi-byte characters
 * pass unchanged.
 */
#include "web/SafeText.h"

namespace web {

std::string HtmlEscaped(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  for (const char c : Text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string JsonText(const nlohmann::json& Value) {
  // The default error handler would throw on bytes that are not UTF-8; -1 keeps the output on one
  // line.
  const std::string dumped = Value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // These three only ever stand inside strings, where a \u escape means the same character.
  std::string out;
  out.reserve(dumped.size());
  for (const char c : dumped) {
    switch (c) {
      case '<':
        out += "\\u003c";
        break;
      case '>':
        out += "\\u003e";
        break;
      case '&':
        out += "\\u0026";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace web
