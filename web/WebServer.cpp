/*
 * Runs an HTTP server on a listener thread, with a second thread watching for changes, both
 * working on one shared state object. The constructor registers the guard, routes and failure
 * handlers against the context in that state. Start binds before it creates either thread, so a
 * failed bind reaches the caller as an exception. Stop sets a flag, wakes the waiters and joins
 * both threads; the destructor calls it too.
 */
#include "web/WebServer.h"

#include <thread>

#include "web/ErrorPage.h"
#include "web/Password.h"
#include "web/ServerContext.h"

namespace web {
namespace {

// Enough for a few open pages (each holds one for its event stream) and scripts beside them.
constexpr size_t kThreads = 16;
constexpr size_t kMostBodyBytes = 64 * 1024;
// How often the event streams' watcher looks at the call log and the lines.
constexpr auto kWatchInterval = std::chrono::milliseconds(500);
// Stop waits for every kept-alive connection to go quiet this long (cpp-httplib does not cut them
// off), and the service must stop within 3 s.
constexpr time_t kKeepAliveSeconds = 1;

constexpr const char* kContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; media-src 'self'; "
    "connect-src 'self'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'";

}  // namespace

struct TWebServer::TState {
  explicit TState(TWebSettings Settings) : Context(std::move(Settings)) {}

  // Declared before Server so that it is destroyed after it: the server's handlers hold references
  // to this context.
  TServerContext Context;
  httplib::Server Server;
  int Port = 0;
  std::thread Listener;
  std::thread Watcher;
};

TWebServer::TWebServer(TWebSettings Settings) {
  state_ = std::make_unique<TState>(std::move(Settings));
  TServerContext& context = state_->Context;
  httplib::Server& server = state_->Server;
  server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  server.set_payload_max_length(kMostBodyBytes);
  server.set_keep_alive_timeout(kKeepAliveSeconds);
  server.set_tcp_nodelay(true);  // headers and body go out in two writes: no wait for the ACK between
  server.set_default_headers({
      {"Content-Security-Policy", kContentSecurityPolicy},
      {"X-Content-Type-Options", "nosniff"},
      {"X-Frame-Options", "DENY"},
      {"Referrer-Policy", "no-referrer"},
  });
  AddGuard(server, context);
  AddPageRoutes(server, context);
  AddSessionRoutes(server, context);
  AddCallRoutes(server, context);
  AddListRoutes(server, context);
  AddEventStream(server, context);
  using Result = httplib::Server::HandlerResponse;
  server.set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request& Request, httplib::Response& Response) {
        // A body already written by a route is kept; only a bare status gets the general text, so
        // an empty 404 becomes "There is no page at this address".
        if (!Response.body.empty()) return Result::Unhandled;
        SendFailure(Request, Response, Response.status,
                    Response.status == 404 ? "There is no page at this address"
                                           : std::string(StatusText(Response.status)));
        return Result::Handled;
      }));
  server.set_exception_handler(
      [&context](const httplib::Request& Request, httplib::Response& Response, std::exception_ptr Failure) {
        try {
          std::rethrow_exception(Failure);
        } catch (const std::exception& e) {
          // The exception's text goes only to the report; the client gets a fixed sentence with
          // status 500.
          context.ReportError(Request.method + " " + Request.path + ": " + e.what());
        } catch (...) {
          context.ReportError(Request.method + " " + Request.path + ": an unknown failure");
        }
        SendFailure(Request, Response, 500, "The request could not be completed; the service's log says why");
      });
}

TWebServer::~TWebServer() { Stop(); }

void TWebServer::Start() {
  TState& state = *state_;
  const TListenAddress& address = state.Context.Address;
  // Both branches give -1 on failure. With 8080 set, Port becomes 8080 or -1; with 0, it becomes
  // the number the system picked.
  state.Port = address.Port == 0
                   ? state.Server.bind_to_any_port(address.Host)
                   : (state.Server.bind_to_port(address.Host, address.Port) ? address.Port : -1);
  if (state.Port <= 0)
    throw EWebSettings("listen = " + state.Context.Settings.Listen + ": cannot listen there (in use?)");
  state.Watcher = std::thread([&state] { WatchChanges(state.Context, kWatchInterval); });
  state.Listener = std::thread([&state] { state.Server.listen_after_bind(); });
}

void TWebServer::Stop() {
  TState& state = *state_;
  {
    // Setting the flag under the mutex keeps a thread that tests it under the same lock from
    // missing the notification just before it sleeps.
    const std::lock_guard lock(state.Context.ChangesMutex);
    state.Context.Stopping = true;
  }
  state.Context.ChangesSeen.notify_all();
  state.Server.stop();
  // Not joinable if Start never got this far or an earlier Stop already joined it.
  if (state.Listener.joinable()) state.Listener.join();
  if (state.Watcher.joinable()) state.Watcher.join();
}

int TWebServer::Port() const { return state_->Port; }

std::string TWebServer::Url() const {
  const std::string& host = state_->Context.Address.Host;
  const bool v6 = host.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(state_->Port) + "/";
}

}  // namespace web
