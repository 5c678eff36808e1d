// The lines' states, and the stream of events (server-sent) that tells an open page when the calls or
// the lines changed, so it fetches them again without a reload.
#include "web/ServerContext.h"

namespace web {
namespace {

// An open stream costs one of the server's threads.
constexpr int kMostStreams = 8;
// A comment line this often keeps proxies and the browser from giving up on a quiet stream.
constexpr auto kKeepAlive = std::chrono::seconds(15);

}  // namespace

void AddEventStream(httplib::Server& Server, TServerContext& Context) {
  Server.Get("/api/status", [&Context](const httplib::Request&, httplib::Response& Response) {
    SendJson(Response, {{"lines", Context.LinesJson()}});
  });

  Server.Get("/api/events", [&Context](const httplib::Request& Request, httplib::Response& Response) {
    if (Context.OpenStreams.fetch_add(1) >= kMostStreams) {
      Context.OpenStreams.fetch_sub(1);
      return SendFailure(Request, Response, 503, "Too many pages are open; close one");
    }
    Response.set_header("Cache-Control", "no-store");
    auto seen = std::make_shared<TChanges>();
    {
      const std::lock_guard lock(Context.ChangesMutex);
      *seen = Context.Changes;
      Context.ChangesSeen.notify_all();  // the watcher sleeps while no page listens
    }
    Response.set_chunked_content_provider(
        "text/event-stream",
        [&Context, seen](size_t, httplib::DataSink& Sink) {
          std::unique_lock lock(Context.ChangesMutex);
          Context.ChangesSeen.wait_for(lock, kKeepAlive, [&] {
            return Context.Stopping || Context.Changes.Calls != seen->Calls ||
                   Context.Changes.Lines != seen->Lines;
          });
          if (Context.Stopping) {
            Sink.done();
            return true;
          }
          std::string events;
          if (Context.Changes.Calls != seen->Calls) events += "event: calls\ndata: {}\n\n";
          if (Context.Changes.Lines != seen->Lines) events += "event: lines\ndata: {}\n\n";
          *seen = Context.Changes;
          lock.unlock();
          if (events.empty()) events = ": still here\n\n";
          return Sink.write(events.data(), events.size());
        },
        [&Context](bool) { Context.OpenStreams.fetch_sub(1); });
  });
}

void WatchChanges(TServerContext& Context, std::chrono::milliseconds Interval) {
  std::string lastLines;
  std::unique_lock lock(Context.ChangesMutex);
  while (!Context.Stopping) {
    lock.unlock();
    int64_t calls = -1;
    std::string lines;
    try {
      calls = Context.Store.ChangeCount();
      lines = Context.LinesJson().dump();
    } catch (const std::exception& failure) {
      Context.ReportError(std::string("watching the call log: ") + failure.what());
    }
    lock.lock();
    bool changed = false;
    if (calls >= 0 && calls != Context.Changes.Calls) {
      Context.Changes.Calls = calls;
      changed = true;
    }
    if (lines != lastLines) {
      lastLines = lines;
      Context.Changes.Lines++;
      changed = true;
    }
    if (changed) Context.ChangesSeen.notify_all();
    Context.ChangesSeen.wait_for(lock, Interval, [&] { return Context.Stopping; });
    // Nobody to tell: an idle service reads nothing until a page opens its stream.
    Context.ChangesSeen.wait(lock, [&] { return Context.Stopping || Context.OpenStreams > 0; });
  }
}

}  // namespace web
