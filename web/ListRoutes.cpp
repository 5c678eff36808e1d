// /api/lists: the block and allow lists, read and changed.
#include "web/CallJson.h"
#include "web/ServerContext.h"

namespace web {
namespace {

// The JSON object of a POST, or nothing with a 400 sent.
std::optional<nlohmann::json> Body(const httplib::Request& request, httplib::Response& response) {
  nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
  if (!body.is_object()) {
    SendFailure(request, response, 400, "Send the request's values as a JSON object");
    return std::nullopt;
  }
  return body;
}

// The string under key ("" when missing), or nothing with a 400 sent.
std::optional<std::string> Text(const nlohmann::json& body, const char* key, const httplib::Request& request,
                                httplib::Response& response) {
  if (!body.contains(key)) return std::string();
  if (!body[key].is_string()) {
    SendFailure(request, response, 400, std::string(key) + " is a string");
    return std::nullopt;
  }
  return body[key].get<std::string>();
}

void AddEntry(TServerContext& context, const httplib::Request& request, httplib::Response& response,
              calls::TListKind kind) {
  const std::optional<nlohmann::json> body = Body(request, response);
  if (!body) return;
  const std::optional<std::string> pattern = Text(*body, "pattern", request, response);
  if (!pattern) return;
  const std::optional<std::string> note = Text(*body, "note", request, response);
  if (!note) return;
  std::string why;
  if (!calls::ValidPattern(*pattern, why))
    return SendFailure(request, response, 400, "Not a pattern: " + why);
  if (note->find_first_of("\r\n") != std::string::npos)
    return SendFailure(request, response, 400, "A note is one line");
  context.Store.AddListEntry(kind, *pattern, *note);
  SendJson(response, {{"pattern", *pattern}, {"list", calls::ListName(kind)}});
}

}  // namespace

void AddListRoutes(httplib::Server& Server, TServerContext& Context) {
  Server.Get("/api/lists", [&Context](const httplib::Request&, httplib::Response& response) {
    SendJson(response, ListsJson(Context.Store.ListEntries()));
  });
  Server.Post("/api/lists/block", [&Context](const httplib::Request& request, httplib::Response& response) {
    AddEntry(Context, request, response, calls::TListKind::Block);
  });
  Server.Post("/api/lists/allow", [&Context](const httplib::Request& request, httplib::Response& response) {
    AddEntry(Context, request, response, calls::TListKind::Allow);
  });
  Server.Post("/api/lists/remove", [&Context](const httplib::Request& request, httplib::Response& response) {
    const std::optional<nlohmann::json> body = Body(request, response);
    if (!body) return;
    const std::optional<std::string> pattern = Text(*body, "pattern", request, response);
    if (!pattern) return;
    if (!Context.Store.RemoveListEntry(*pattern))
      return SendFailure(request, response, 404, "That pattern is on neither list");
    SendJson(response, {{"removed", *pattern}});
  });
}

}  // namespace web
