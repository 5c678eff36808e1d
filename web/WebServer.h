#pragma once
// The attendant's web page: the calls, their messages, the block and allow lists and the lines' states,
// as pages and as JSON under /api/, served on a thread pool of its own (cpp-httplib).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace web {

// What a line is doing, as the page shows it.
struct TLineStatus {
  std::string Name;
  std::string State;      // "ready", "in a call", "waiting for its device"
  std::string LastError;  // empty: none
};

struct TWebSettings {
  // HOST:PORT; an address other than loopback needs PasswordFile.
  std::string Listen = "127.0.0.1:8080";
  // The file with the hash made by velmora-attendant --hash-password; empty: no login (loopback only).
  std::string PasswordFile;
  std::string CallLogPath;
  // Called from the server's threads, so it must be safe to call from any thread; empty: no lines.
  std::function<std::vector<TLineStatus>()> LineStatus;
  // Failures the server met (a call log that cannot be read), for the service's log; empty: stderr.
  std::function<void(const std::string&)> OnError;
};

class TWebServer {
 public:
  // Checks the settings and opens the call log; throws EWebSettings naming what cannot be used.
  explicit TWebServer(TWebSettings Settings);
  ~TWebServer();  // stops
  TWebServer(const TWebServer&) = delete;
  TWebServer& operator=(const TWebServer&) = delete;

  // Binds the address (throws EWebSettings when it cannot) and serves on the server's threads.
  void Start();
  // Ends the open event streams and the server's threads; a second call does nothing.
  void Stop();

  // The port bound (the one chosen when the setting said 0), after Start.
  int Port() const;
  // http://HOST:PORT/ of the page, after Start.
  std::string Url() const;

 private:
  struct TState;
  std::unique_ptr<TState> state_;
};

}  // namespace web
