/*
 * Builds the state that the routes share and gives them their common ways to answer. Construction
 * checks the listen address and the password file before it opens the call log, so a bad setting
 * stops it early. SendFailure picks the form of an error by path: JSON through SendJson under
 * /api/, an HTML page elsewhere.
 */
#include "web/ServerContext.h"

#include <iostream>

#include "web/ErrorPage.h"
#include "web/Password.h"
#include "web/SafeText.h"

namespace web {
namespace {

TListenAddress CheckedAddress(const TWebSettings& Settings) {
  std::string why;
  const std::optional<TListenAddress> address = ParseListen(Settings.Listen, why);
  if (!address) throw EWebSettings("listen: " + why);
  if (!address->Loopback && Settings.PasswordFile.empty())
    throw EWebSettings("listen = " + Settings.Listen +
                       " is not a loopback address, which needs a password: set password-file (its line "
                       "made with velmora-attendant --hash-password)");
  return *address;
}

std::string CheckedPasswordHash(const TWebSettings& Settings) {
  // An empty hash means no login. ReadPasswordFile throws rather than return one, so a configured
  // but broken file cannot switch the login off.
  return Settings.PasswordFile.empty() ? std::string() : ReadPasswordFile(Settings.PasswordFile);
}

}  // namespace

// Members are set up in the order the struct declares them. Settings must stay first, because the
// checks and the store read it after the parameter has been moved from.
TServerContext::TServerContext(TWebSettings SettingsToUse)
    : Settings(std::move(SettingsToUse)),
      Address(CheckedAddress(Settings)),
      PasswordHash(CheckedPasswordHash(Settings)),
      Store(Settings.CallLogPath) {}

void TServerContext::ReportError(const std::string& Text) const {
  if (Settings.OnError)
    Settings.OnError(Text);
  else
    std::cerr << "<3>web page: " << Text << '\n';
}

std::optional<TSession> TServerContext::SessionOf(const httplib::Request& Request) {
  const std::string id = CookieValue(Request.get_header_value("Cookie"), kSessionCookie);
  // A missing cookie and an empty one look the same here. Find also renews the session's last use,
  // so even asking counts as use.
  if (id.empty()) return std::nullopt;
  return Sessions.Find(id);
}

nlohmann::json TServerContext::LinesJson() const {
  nlohmann::json lines = nlohmann::json::array();
  // Without a LineStatus callback the answer is an empty array, not null.
  if (Settings.LineStatus) {
    for (const TLineStatus& line : Settings.LineStatus())
      lines.push_back({{"name", line.Name}, {"state", line.State}, {"error", line.LastError}});
  }
  return lines;
}

// The closing slash matters: "/api" itself is not an API path.
bool IsApiPath(const std::string& Path) { return Path.starts_with("/api/"); }

void SendJson(httplib::Response& Response, const nlohmann::json& Value, int Status) {
  Response.status = Status;
  Response.set_header("Cache-Control", "no-store");
  Response.set_content(JsonText(Value), "application/json");
}

void SendFailure(const httplib::Request& Request, httplib::Response& Response, int Status,
                 const std::string& Reason) {
  if (IsApiPath(Request.path)) {
    SendJson(Response, {{"error", Reason}}, Status);
    return;
  }
  Response.status = Status;
  Response.set_content(ErrorPageHtml(Status, Reason), "text/html; charset=utf-8");
}

}  // namespace web
