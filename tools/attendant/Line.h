#pragma once
// One line of the attendant: a thread that owns one voice modem and serves its calls with the call
// library's answering machine, for as long as the service runs. It waits for its device when the
// device is not there (inotify on its folder, no polling), opens it, recovers the modem and takes
// calls; a device that vanishes (the line hangs up, reads fail) is logged once and waited for again,
// and the message recorded until then is kept. Idle, it blocks in the modem's wait.
//
// Threads: the public functions are called from the main thread (Status from any); everything else
// runs on the line's own thread. The main thread reaches the line only through its flags, its pending
// settings and its wake-up, never through the modem.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "calls/Screening.h"
#include "modem/engine/VoiceModem.h"
#include "tools/attendant/Config.h"
#include "tools/attendant/LineStatus.h"
#include "tools/attendant/Wakeup.h"

namespace attendant {

// What a line serves with: its section, and what all lines share.
struct TLineSettings {
  TLineConfig Line;
  calls::TScreeningRules Rules;
  std::string Database;

  bool operator==(const TLineSettings& Other) const {
    return Line == Other.Line && Rules.Actions == Other.Rules.Actions &&
           Rules.ScreenDigit == Other.Rules.ScreenDigit && Rules.ScreenSeconds == Other.Rules.ScreenSeconds &&
           Database == Other.Database;
  }
};

class TLine {
 public:
  // Changed tells the owner that the line's status changed or that its thread has finished (from that
  // thread), so the owner needs no timer to notice either.
  TLine(TLineSettings Settings, std::function<void()> Changed);
  ~TLine();
  TLine(const TLine&) = delete;
  TLine& operator=(const TLine&) = delete;

  void Start();
  // New settings from the next call on: the line starts again with them once it is idle; a call under
  // way goes on with the old ones.
  void Reconfigure(TLineSettings Settings);
  // Ends the line once it is idle (a reload that dropped it).
  void Retire();
  // Ends the line now: a call under way is stopped the command set's way and the line hung up.
  void Stop();
  bool Ended() const { return ended_; }
  // Waits for the thread (after Stop, Retire or its end).
  void Join();

  const std::string& Name() const { return name_; }
  TLineStatus Status() const;
  // Whether the line has found its place: ready, waiting for its device, or failed.
  bool Settled() const;

 private:
  class THost;

  void Run();
  // One session on the device: open, recover, serve calls. False when it failed in a way that waits
  // before the next try.
  bool Serve(const TLineSettings& Settings, const std::string& Device);
  std::string FindVoiceModem(const TLineSettings& Settings);
  void SetState(TLineState State, const std::string& Error = "");
  void SetIdle(bool Idle) { idle_ = Idle; }
  // A line of the session's console: into the service's log, failures also as the line's last error.
  void Report(bool Error, std::string_view Text);
  bool StopWanted() const { return stop_ || ((restart_ || retired_) && idle_); }
  // Ends the wait of the line's modem, so its session asks StopWanted again (any thread).
  void WakeModem();
  // The modem of the session in use, for WakeModem: set while a session exists.
  void SetModem(modem::TVoiceModem* Modem);

  const std::string name_;
  std::function<void()> changedHandler_;
  mutable std::mutex lock_;  // guards settings_ and status_
  TLineSettings settings_;
  TLineStatus status_;
  TWakeup wake_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> restart_{false};
  std::atomic<bool> retired_{false};
  std::atomic<bool> idle_{false};
  std::atomic<bool> ended_{false};
  bool deviceGone_ = false;  // the last session ended with the device going away (told already)
  std::string claimed_;
  std::mutex modemLock_;                 // guards modem_ against the session's end
  modem::TVoiceModem* modem_ = nullptr;  // the device auto found, claimed against the other lines
  std::thread thread_;
};

}  // namespace attendant
