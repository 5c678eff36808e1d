/*
 * Bridges the attendant's hook to the web server: the registered starter copies the context into
 * the server's settings, then builds a page that owns and starts the server.
 */
#include "tools/attendant/WebPage.h"

#include "tools/attendant/ServiceLog.h"
#include "tools/attendant/WebHook.h"
#include "web/Password.h"
#include "web/WebServer.h"

namespace attendant {
namespace {

class TServedPage : public TWebPage {
 public:
  // Start runs inside the constructor, so when it throws, the server member is destroyed and no
  // page reaches the caller.
  explicit TServedPage(web::TWebSettings Settings) : server_(std::move(Settings)) {
    server_.Start();
    Log(TPriority::Info, "the web page is at " + server_.Url());
  }

 private:
  web::TWebServer server_;
};

std::unique_ptr<TWebPage> StartPage(const TWebContext& Context, std::string& Why) {
  web::TWebSettings settings;
  settings.Listen = Context.Settings.Listen;
  settings.PasswordFile = Context.Settings.PasswordFile;
  settings.CallLogPath = Context.CallLogPath;
  // The callback holds its own copy of Statuses, because it can be called after the starter has
  // returned; each call takes a fresh snapshot.
  settings.LineStatus = [statuses = Context.Statuses] {
    std::vector<web::TLineStatus> lines;
    for (const TLineStatus& line : statuses())
      lines.push_back({line.Name, std::string(StateName(line.State)), line.LastError});
    return lines;
  };
  settings.OnError = [](const std::string& Text) { Log(TPriority::Error, "the web page: " + Text); };
  try {
    return std::make_unique<TServedPage>(std::move(settings));
  } catch (const web::EWebSettings& failure) {
    Why = failure.what();
    return nullptr;
  }
}

}  // namespace

void UseWebPage() { SetWebPageStarter(StartPage); }

}  // namespace attendant
