// What every request passes before its route: the host it names, its parameters, its session and, for
// a POST, the session's token.
#include "web/ServerContext.h"

namespace web {
namespace {

// What the login page needs before anyone has logged in.
bool IsPublic(const httplib::Request& Request) {
  if (Request.method == "POST") return Request.path == "/api/login";
  return Request.path == "/login" || Request.path == "/login.js" || Request.path == "/app.css";
}

}  // namespace

void AddGuard(httplib::Server& Server, TServerContext& Context) {
  Server.set_pre_routing_handler([&Context](const httplib::Request& Request, httplib::Response& Response) {
    using Result = httplib::Server::HandlerResponse;
    // Without a login the page trusts whoever reaches the loopback address, so it must not answer to a
    // name of another site that resolves there (DNS rebinding).
    if (!Context.LoginRequired() && !IsLoopbackHost(Request.get_header_value("Host"))) {
      SendFailure(Request, Response, 403, "This page answers only at a loopback address such as 127.0.0.1");
      return Result::Handled;
    }
    for (const auto& [name, value] : Request.params) {
      if (LooksLikePath(value)) {
        SendFailure(Request, Response, 404, "Nothing here is found by a path");
        return Result::Handled;
      }
    }
    if (IsPublic(Request)) return Result::Unhandled;
    const std::optional<TSession> session = Context.SessionOf(Request);
    if (Context.LoginRequired() && !session) {
      if (!IsApiPath(Request.path) && Request.method == "GET") {
        Response.set_redirect("/login", 303);
        return Result::Handled;
      }
      SendFailure(Request, Response, 401, "Log in first");
      return Result::Handled;
    }
    if (Request.method == "POST" &&
        (!session || !TokensEqual(Request.get_header_value(kCsrfHeader), session->CsrfToken))) {
      SendFailure(Request, Response, 403,
                  "The request lacks the page's token (X-CSRF-Token from /api/session); reload the page");
      return Result::Handled;
    }
    return Result::Unhandled;
  });
}

}  // namespace web
