// Logging in and out, and the session's token for the page's requests.
#include <sodium.h>

#include "web/Password.h"
#include "web/ServerContext.h"

namespace web {
namespace {

// Starts with "; " because it follows the cookie's value directly. Login and logout share it,
// since a browser replaces a cookie only when name and path agree.
constexpr const char* kCookieAttributes = "; Path=/; HttpOnly; SameSite=Strict";
// 30 days, or 2,592,000 seconds, the same as kAgeLimit in Sessions.cpp; a shorter time here would
// drop the cookie while its session could still be alive.
constexpr int kCookieSeconds = 30 * 24 * 3600;

void SetSessionCookie(httplib::Response& Response, const TSession& Session) {
  Response.set_header("Set-Cookie", std::string(kSessionCookie) + "=" + Session.Id + kCookieAttributes +
                                        "; Max-Age=" + std::to_string(kCookieSeconds));
}

nlohmann::json SessionJson(const TServerContext& Context, const TSession& Session) {
  // The token travels in the body because scripts cannot read the HttpOnly cookie.
  return {{"csrf", Session.CsrfToken}, {"login", Context.LoginRequired()}};
}

}  // namespace

void AddSessionRoutes(httplib::Server& Server, TServerContext& Context) {
  Server.Get("/api/session", [&Context](const httplib::Request& Request, httplib::Response& Response) {
    std::optional<TSession> session = Context.SessionOf(Request);
    if (!session) {  // only without a login: the guard sends everyone else to log in
      // Even without a login the page needs a session, since the CSRF token belongs to one.
      session = Context.Sessions.Create();
      SetSessionCookie(Response, *session);
    }
    SendJson(Response, SessionJson(Context, *session));
  });

  Server.Post("/api/login", [&Context](const httplib::Request& Request, httplib::Response& Response) {
    if (!Context.LoginRequired()) {
      SendFailure(Request, Response, 404, "This page needs no login");
      return;
    }
    // Asked before any hashing, so a try during the wait costs little. It is not counted as a
    // failure either, and the wait does not grow.
    if (const int wait = Context.Throttle.SecondsToWait(Request.remote_addr); wait > 0) {
      Response.set_header("Retry-After", std::to_string(wait));
      SendFailure(Request, Response, 429,
                  "Too many wrong passwords: try again in " + std::to_string(wait) + " s");
      return;
    }
    const nlohmann::json body = nlohmann::json::parse(Request.body, nullptr, false);
    // The order matters: contains and [] are used only once the body is known to be an object. A
    // malformed body gets a 400 and does not count as a wrong password.
    if (!body.is_object() || !body.contains("password") || !body["password"].is_string()) {
      SendFailure(Request, Response, 400, "Send {\"password\": \"...\"} as JSON");
      return;
    }
    std::string password = body["password"].get<std::string>();
    const bool matches = PasswordMatches(Context.PasswordHash, password);
    sodium_memzero(password.data(), password.size());
    if (!matches) {
      Context.Throttle.Failed(Request.remote_addr);
      SendFailure(Request, Response, 401, "Wrong password");
      return;
    }
    // Forgets the address's failures, so a later wrong password starts again from the first delay.
    Context.Throttle.Succeeded(Request.remote_addr);
    // A login always gets a new session with new tokens, whatever cookie the request brought.
    const TSession session = Context.Sessions.Create();
    SetSessionCookie(Response, session);
    SendJson(Response, SessionJson(Context, session));
  });

  Server.Post("/api/logout", [&Context](const httplib::Request& Request, httplib::Response& Response) {
    // Logging out without a live session still succeeds and clears the cookie, so repeating it
    // does no harm.
    if (const std::optional<TSession> session = Context.SessionOf(Request))
      Context.Sessions.Remove(session->Id);
    // An empty value with Max-Age=0 makes the browser drop the cookie.
    Response.set_header("Set-Cookie", std::string(kSessionCookie) + "=" + kCookieAttributes + "; Max-Age=0");
    SendJson(Response, {{"ok", true}});
  });
}

}  // namespace web
