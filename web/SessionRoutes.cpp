// Logging in and out, and the session's token for the page's requests.
#include <sodium.h>

#include "web/Password.h"
#include "web/ServerContext.h"

namespace web {
namespace {

constexpr const char* kCookieAttributes = "; Path=/; HttpOnly; SameSite=Strict";
constexpr int kCookieSeconds = 30 * 24 * 3600;

void SetSessionCookie(httplib::Response& response, const TSession& session) {
  response.set_header("Set-Cookie", std::string(kSessionCookie) + "=" + session.Id + kCookieAttributes +
                                        "; Max-Age=" + std::to_string(kCookieSeconds));
}

nlohmann::json SessionJson(const TServerContext& context, const TSession& session) {
  return {{"csrf", session.CsrfToken}, {"login", context.LoginRequired()}};
}

}  // namespace

void AddSessionRoutes(httplib::Server& Server, TServerContext& Context) {
  Server.Get("/api/session", [&Context](const httplib::Request& request, httplib::Response& response) {
    std::optional<TSession> session = Context.SessionOf(request);
    if (!session) {  // only without a login: the guard sends everyone else to log in
      session = Context.Sessions.Create();
      SetSessionCookie(response, *session);
    }
    SendJson(response, SessionJson(Context, *session));
  });

  Server.Post("/api/login", [&Context](const httplib::Request& request, httplib::Response& response) {
    if (!Context.LoginRequired()) {
      SendFailure(request, response, 404, "This page needs no login");
      return;
    }
    if (const int wait = Context.Throttle.SecondsToWait(request.remote_addr); wait > 0) {
      response.set_header("Retry-After", std::to_string(wait));
      SendFailure(request, response, 429,
                  "Too many wrong passwords: try again in " + std::to_string(wait) + " s");
      return;
    }
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("password") || !body["password"].is_string()) {
      SendFailure(request, response, 400, "Send {\"password\": \"...\"} as JSON");
      return;
    }
    std::string password = body["password"].get<std::string>();
    const bool matches = PasswordMatches(Context.PasswordHash, password);
    sodium_memzero(password.data(), password.size());
    if (!matches) {
      Context.Throttle.Failed(request.remote_addr);
      SendFailure(request, response, 401, "Wrong password");
      return;
    }
    Context.Throttle.Succeeded(request.remote_addr);
    const TSession session = Context.Sessions.Create();
    SetSessionCookie(response, session);
    SendJson(response, SessionJson(Context, session));
  });

  Server.Post("/api/logout", [&Context](const httplib::Request& request, httplib::Response& response) {
    if (const std::optional<TSession> session = Context.SessionOf(request))
      Context.Sessions.Remove(session->Id);
    response.set_header("Set-Cookie", std::string(kSessionCookie) + "=" + kCookieAttributes + "; Max-Age=0");
    SendJson(response, {{"ok", true}});
  });
}

}  // namespace web
