#pragma once
// What the routes of the web server share. Internal to web/.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "web/CallStore.h"
#include "web/ListenAddress.h"
#include "web/LoginThrottle.h"
#include "web/Sessions.h"
#include "web/WebServer.h"

namespace web {

inline constexpr const char* kSessionCookie = "velmora_session";
inline constexpr const char* kCsrfHeader = "X-CSRF-Token";

// Counts of what changed, which the event streams watch.
struct TChanges {
  int64_t Calls = 0;  // the call log's change counter
  int64_t Lines = 0;  // bumped whenever the lines' states differ from the last look
};

struct TServerContext {
  // Checks the settings, reads the password file and opens the call log; throws EWebSettings.
  explicit TServerContext(TWebSettings SettingsToUse);

  TWebSettings Settings;
  TListenAddress Address;
  std::string PasswordHash;  // empty: no login
  TCallStore Store;
  TSessionTable Sessions;
  TLoginThrottle Throttle;

  // The watcher's view, under changesMutex; streams wait on ChangesSeen.
  std::mutex ChangesMutex;
  std::condition_variable ChangesSeen;
  TChanges Changes;
  bool Stopping = false;
  std::atomic<int> OpenStreams{0};

  bool LoginRequired() const { return !PasswordHash.empty(); }
  void ReportError(const std::string& Text) const;
  // The session named by the request's cookie, if it is one.
  std::optional<TSession> SessionOf(const httplib::Request& Request);
  nlohmann::json LinesJson() const;
};

bool IsApiPath(const std::string& Path);

// A JSON body (escaped for any reader) with its type.
void SendJson(httplib::Response& Response, const nlohmann::json& Value, int Status = 200);
// A failure: JSON {"error": Reason} under /api/, else a page naming the status and the reason.
void SendFailure(const httplib::Request& Request, httplib::Response& Response, int Status,
                 const std::string& Reason);

// The routes, by topic.
void AddGuard(httplib::Server& Server, TServerContext& Context);
void AddPageRoutes(httplib::Server& Server, TServerContext& Context);
void AddSessionRoutes(httplib::Server& Server, TServerContext& Context);
void AddCallRoutes(httplib::Server& Server, TServerContext& Context);
void AddListRoutes(httplib::Server& Server, TServerContext& Context);
void AddEventStream(httplib::Server& Server, TServerContext& Context);

// Looks at the call log's change counter and the lines' states every Interval and wakes the event
// streams when either changed, until Context.Stopping.
void WatchChanges(TServerContext& Context, std::chrono::milliseconds Interval);

}  // namespace web
