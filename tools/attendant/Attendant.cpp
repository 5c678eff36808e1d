#include "tools/attendant/Attendant.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <systemd/sd-daemon.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/rtl/UniqueFd.h"
#include "tools/attendant/Line.h"
#include "tools/attendant/ServiceLog.h"
#include "tools/attendant/Wakeup.h"
#include "tools/attendant/WebHook.h"

namespace attendant {
namespace {

// SIGTERM: the lines must have ended within this, so the service exits within 3 s.
constexpr auto kStopDeadline = std::chrono::milliseconds(2800);

// How long the main thread may sleep when nothing wakes it: until the watchdog is due, or without end.
int SleepMs(bool Watchdog, uint64_t WatchdogUsec, std::chrono::steady_clock::time_point LastPet) {
  if (!Watchdog) return -1;
  const auto due = LastPet + std::chrono::microseconds(WatchdogUsec / 2) - std::chrono::steady_clock::now();
  return static_cast<int>(std::max<int64_t>(std::chrono::ceil<std::chrono::milliseconds>(due).count(), 0));
}

TLineSettings SettingsOf(const TAttendantConfig& Config, const TLineConfig& Line) {
  return {Line, Config.Rules, Config.Database};
}

class TService {
 public:
  explicit TService(TAttendantConfig Config) : config_(std::move(Config)) {}

  int Run();

 private:
  void StartLine(const TLineConfig& Line);
  void Reload();
  void StartWebPage();
  bool AllSettled();
  // "home: ready, office: waiting for its device", for systemctl status.
  std::string StatusText();
  std::vector<TLineStatus> Statuses();
  int Stop();
  // A line's status changed or its thread ended (from the line's thread).
  void LineChanged();

  TAttendantConfig config_;
  std::mutex linesLock_;  // guards lines_ (the web page reads the statuses from its threads)
  std::vector<std::unique_ptr<TLine>> lines_;
  std::unique_ptr<TWebPage> web_;
  std::mutex endedLock_;
  std::condition_variable endedSignal_;
  TWakeup linesChanged_;  // wakes the main thread, which otherwise sleeps until a signal comes
};

void TService::LineChanged() {
  linesChanged_.Set();
  const std::lock_guard<std::mutex> hold(endedLock_);
  endedSignal_.notify_all();
}

void TService::StartLine(const TLineConfig& Line) {
  auto line = std::make_unique<TLine>(SettingsOf(config_, Line), [this] { LineChanged(); });
  line->Start();
  const std::lock_guard<std::mutex> hold(linesLock_);
  lines_.push_back(std::move(line));
}

std::vector<TLineStatus> TService::Statuses() {
  const std::lock_guard<std::mutex> hold(linesLock_);
  std::vector<TLineStatus> statuses;
  for (const auto& line : lines_)
    if (!line->Ended()) statuses.push_back(line->Status());
  return statuses;
}

bool TService::AllSettled() {
  const std::lock_guard<std::mutex> hold(linesLock_);
  for (const auto& line : lines_)
    if (!line->Settled()) return false;
  return true;
}

std::string TService::StatusText() {
  std::string text;
  for (const TLineStatus& status : Statuses())
    text += (text.empty() ? "" : ", ") + status.Name + ": " + std::string(StateName(status.State));
  return text;
}

void TService::StartWebPage() {
  web_.reset();
  if (config_.Web.Off() || !WebPageStarter()) return;
  std::string why;
  web_ = WebPageStarter()({config_.Web, config_.Database, [this] { return Statuses(); }}, why);
  if (web_)
    Log(TPriority::Info, "the web page is on " + config_.Web.Listen);
  else if (!why.empty())
    Log(TPriority::Error, "the web page: " + why + "; going on without it");
}

void TService::Reload() {
  TConfigResult result = ReadConfig(config_.Path, config_.Database);
  if (!result.Config) {
    for (const std::string& error : result.Errors) Log(TPriority::Error, error);
    Log(TPriority::Error, "the new configuration has errors: going on with the one in use");
    return;
  }
  TAttendantConfig fresh = std::move(*result.Config);
  std::vector<std::unique_ptr<TLine>> ended;
  {
    const std::lock_guard<std::mutex> hold(linesLock_);
    // Lines that a reload dropped end once idle; those that ended already are taken away.
    for (auto at = lines_.begin(); at != lines_.end();) {
      if ((*at)->Ended()) {
        ended.push_back(std::move(*at));
        at = lines_.erase(at);
        continue;
      }
      bool kept = false;
      for (const TLineConfig& line : fresh.Lines) kept = kept || line.Name == (*at)->Name();
      if (!kept) (*at)->Retire();
      ++at;
    }
  }
  for (auto& line : ended) line->Join();
  const TAttendantConfig old = std::exchange(config_, std::move(fresh));
  for (const TLineConfig& line : config_.Lines) {
    const TLineConfig* before = nullptr;
    for (const TLineConfig& o : old.Lines)
      if (o.Name == line.Name) before = &o;
    TLine* running = nullptr;
    {
      const std::lock_guard<std::mutex> hold(linesLock_);
      for (const auto& l : lines_)
        if (l->Name() == line.Name && !l->Ended()) running = l.get();
    }
    if (!running) {
      StartLine(line);
    } else if (!before || !(SettingsOf(old, *before) == SettingsOf(config_, line)) ||
               running->Status().State == TLineState::Failed) {
      // A failed line tries again on every reload: its greeting or folder may be mended by now.
      running->Reconfigure(SettingsOf(config_, line));
    }
  }
  if (!(old.Web == config_.Web)) StartWebPage();
  Log(TPriority::Notice, "configuration " + config_.Path + " read again");
}

int TService::Stop() {
  sd_notify(0, "STOPPING=1");
  Log(TPriority::Notice, "stopping");
  web_.reset();
  {
    const std::lock_guard<std::mutex> hold(linesLock_);
    for (const auto& line : lines_) line->Stop();
  }
  std::unique_lock<std::mutex> wait(endedLock_);
  const bool ended = endedSignal_.wait_for(wait, kStopDeadline, [this] {
    const std::lock_guard<std::mutex> hold(linesLock_);
    for (const auto& line : lines_)
      if (!line->Ended()) return false;
    return true;
  });
  wait.unlock();
  if (!ended) {
    // A modem that holds its line's thread past the deadline: the system closes what is left.
    Log(TPriority::Warning, "a line did not end in time; exiting without it");
    std::_Exit(0);
  }
  const std::lock_guard<std::mutex> hold(linesLock_);
  for (const auto& line : lines_) line->Join();
  return 0;
}

int TService::Run() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, s);
  // Blocked before the lines start, so every thread inherits it and only the signalfd sees them.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  const rtl::UniqueFd signalFd(::signalfd(-1, &signals, SFD_CLOEXEC));
  if (!signalFd.IsOpen()) {
    Log(TPriority::Error, "signals cannot be received (signalfd)");
    return 1;
  }
  for (const TLineConfig& line : config_.Lines) StartLine(line);
  StartWebPage();
  uint64_t watchdogUsec = 0;
  const bool watchdog = sd_watchdog_enabled(0, &watchdogUsec) > 0 && watchdogUsec > 0;
  auto lastPet = std::chrono::steady_clock::now();
  bool ready = false;
  std::string shownStatus;
  for (;;) {
    pollfd fds[2] = {{signalFd.Get(), POLLIN, 0}, {linesChanged_.Fd(), POLLIN, 0}};
    ::poll(fds, 2, SleepMs(watchdog, watchdogUsec, lastPet));
    // Cleared before the lines are looked at: a change after the look wakes the next poll.
    linesChanged_.Clear();
    if ((fds[0].revents & POLLIN) != 0) {
      signalfd_siginfo info{};
      if (::read(signalFd.Get(), &info, sizeof info) == sizeof info) {
        if (info.ssi_signo == SIGHUP) {
          sd_notify(0, "RELOADING=1");
          Reload();
          sd_notify(0, "READY=1");
        } else {
          return Stop();
        }
      }
    }
    if (!ready && AllSettled()) {
      ready = true;
      sd_notify(0, "READY=1");
      Log(TPriority::Notice, "ready");
    }
    if (const std::string status = StatusText(); status != shownStatus) {
      sd_notify(0, ("STATUS=" + status).c_str());
      shownStatus = status;
    }
    const auto now = std::chrono::steady_clock::now();
    if (watchdog && now - lastPet >= std::chrono::microseconds(watchdogUsec / 2)) {
      sd_notify(0, "WATCHDOG=1");
      lastPet = now;
    }
  }
}

}  // namespace

int RunAttendant(TAttendantConfig Config) { return TService(std::move(Config)).Run(); }

}  // namespace attendant
