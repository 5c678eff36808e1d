/*
 * Composes the HTML page for a failed request. ErrorPageHtml joins the status number with the
 * phrase from StatusText, uses that as title and heading, and puts the reason below it.
 */
#include "web/ErrorPage.h"

#include "web/SafeText.h"

namespace web {

std::string_view StatusText(int Status) {
  switch (Status) {
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 413:
      return "Payload Too Large";
    case 415:
      return "Unsupported Media Type";
    case 416:
      return "Range Not Satisfiable";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    // A status without a phrase still gets a readable title: 502 becomes "502 Error".
    default:
      return "Error";
  }
}

std::string ErrorPageHtml(int Status, std::string_view Reason) {
  const std::string title = std::to_string(Status) + " " + std::string(StatusText(Status));
  // Title and reason pass through HtmlEscaped, so a < in them shows as text; any value added here
  // needs the same. AddGuard serves /app.css without a login, so the style also loads for someone
  // not logged in.
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>" +
         HtmlEscaped(title) +
         " - Velmora attendant</title>"
         "<link rel=\"stylesheet\" href=\"/app.css\"></head>"
         "<body><main class=\"error\"><h1>" +
         HtmlEscaped(title) +
         "</h1>"
         "<p id=\"reason\">" +
         HtmlEscaped(Reason) +
         "</p>"
         "<p><a href=\"/\">Back to the calls</a></p></main></body></html>\n";
}

}  // namespace web
