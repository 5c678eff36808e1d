// What every request passes before its route: the host it names, its parameters, its session and, for
// a POST, the session's token.
#include "web/ServerContext.h"

namespace web {
namespace {

// What the login page needs before anyone has logged in.
bool IsPublic(const httplib::Request& request) {
  if (request.method == "POST") return request.path == "/api/login";
  return request.path == "/login" || request.path == "/login.js" || request.path == "/app.css";
}

}  // namespace

void AddGuard(httplib::Server& Server, TServerContext& Context) {
  Server.set_pre_routing_handler([&Context](const httplib::Request& request, httplib::Response& response) {
    using Result = httplib::Server::HandlerResponse;
    // Without a login the page trusts whoever reaches the loopback address, so it must not answer to a
    // name of another site that resolves there (DNS rebinding).
    if (!Context.LoginRequired() && !IsLoopbackHost(request.get_header_value("Host"))) {
      SendFailure(request, response, 403, "This page answers only at a loopback address such as 127.0.0.1");
      return Result::Handled;
    }
    for (const auto& [name, value] : request.params) {
      if (LooksLikePath(value)) {
        SendFailure(request, response, 404, "Nothing here is found by a path");
        return Result::Handled;
      }
    }
    if (IsPublic(request)) return Result::Unhandled;
    const std::optional<TSession> session = Context.SessionOf(request);
    if (Context.LoginRequired() && !session) {
      if (!IsApiPath(request.path) && request.method == "GET") {
        response.set_redirect("/login", 303);
        return Result::Handled;
      }
      SendFailure(request, response, 401, "Log in first");
      return Result::Handled;
    }
    if (request.method == "POST" &&
        (!session || !TokensEqual(request.get_header_value(kCsrfHeader), session->CsrfToken))) {
      SendFailure(request, response, 403,
                  "The request lacks the page's token (X-CSRF-Token from /api/session); reload the page");
      return Result::Handled;
    }
    return Result::Unhandled;
  });
}

}  // namespace web
