// /api/lists: the block and allow lists, read and changed.
#include "web/CallJson.h"
#include "web/ServerContext.h"

namespace web {
namespace {

// The JSON object of a POST, or nothing with a 400 sent.
std::optional<nlohmann::json> Body(const httplib::Request& Request, httplib::Response& Response) {
  // With exceptions turned off, malformed text parses to a discarded value. That value is no
  // object, so this one check refuses it along with arrays, numbers and an empty body.
  nlohmann::json body = nlohmann::json::parse(Request.body, nullptr, false);
  if (!body.is_object()) {
    SendFailure(Request, Response, 400, "Send the request's values as a JSON object");
    return std::nullopt;
  }
  return body;
}

// The string under Key ("" when missing), or nothing with a 400 sent.
std::optional<std::string> Text(const nlohmann::json& Body, const char* Key, const httplib::Request& Request,
                                httplib::Response& Response) {
  // This must come first: reading a missing key of a const JSON object with [] is undefined. A
  // POST without "note" thus passes with an empty note.
  if (!Body.contains(Key)) return std::string();
  // A null counts as present but is no string, so {"note": null} gets the 400.
  if (!Body[Key].is_string()) {
    SendFailure(Request, Response, 400, std::string(Key) + " is a string");
    return std::nullopt;
  }
  return Body[Key].get<std::string>();
}

// Body and Text have already sent their 400 when they return nothing, so the only thing left to do
// is return; a second answer would overwrite the first. Every check stands before the store call,
// so a refused request changes no list.
void AddEntry(TServerContext& Context, const httplib::Request& Request, httplib::Response& Response,
              calls::TListKind Kind) {
  const std::optional<nlohmann::json> body = Body(Request, Response);
  if (!body) return;
  const std::optional<std::string> pattern = Text(*body, "pattern", Request, Response);
  if (!pattern) return;
  const std::optional<std::string> note = Text(*body, "note", Request, Response);
  if (!note) return;
  std::string why;
  if (!calls::ValidPattern(*pattern, why))
    return SendFailure(Request, Response, 400, "Not a pattern: " + why);
  // Refuses a line break anywhere in the note: "spam\ncaller" gets a 400, while an empty note
  // passes because nothing is found.
  if (note->find_first_of("\r\n") != std::string::npos)
    return SendFailure(Request, Response, 400, "A note is one line");
  Context.Store.AddListEntry(Kind, *pattern, *note);
  SendJson(Response, {{"pattern", *pattern}, {"list", calls::ListName(Kind)}});
}

}  // namespace

// The handlers keep a reference to Context and run long after this function has returned, so
// Context must outlive the server's handling of requests.
void AddListRoutes(httplib::Server& Server, TServerContext& Context) {
  Server.Get("/api/lists", [&Context](const httplib::Request&, httplib::Response& Response) {
    SendJson(Response, ListsJson(Context.Store.ListEntries()));
  });
  Server.Post("/api/lists/block", [&Context](const httplib::Request& Request, httplib::Response& Response) {
    AddEntry(Context, Request, Response, calls::TListKind::Block);
  });
  Server.Post("/api/lists/allow", [&Context](const httplib::Request& Request, httplib::Response& Response) {
    AddEntry(Context, Request, Response, calls::TListKind::Allow);
  });
  Server.Post("/api/lists/remove", [&Context](const httplib::Request& Request, httplib::Response& Response) {
    const std::optional<nlohmann::json> body = Body(Request, Response);
    if (!body) return;
    const std::optional<std::string> pattern = Text(*body, "pattern", Request, Response);
    if (!pattern) return;
    // The request names no list, only the pattern, and a false result from the store becomes the
    // 404.
    if (!Context.Store.RemoveListEntry(*pattern))
      return SendFailure(Request, Response, 404, "That pattern is on neither list");
    SendJson(Response, {{"removed", *pattern}});
  });
}

}  // namespace web
