#pragma once
// TModemSession: one program's use of one voice modem. It holds the voice modem with its profile,
// driver and log files, sets them up from the options, opens the port and recovers the modem. It shows
// what the modem reports: every event that reaches the application as a line of the console, debug
// messages by verbosity (errors always), progress bars; and it reports a failed step in one line with
// the library's last error report and the modem's last answer.
//
// A port error (the line went away), an interrupt and the host's stop check stop the current activity.
//
// Each concern has a file of its own, where its members are defined: setting up (SessionSetUp.cpp:
// --load, --set, --driver), the log files and debug messages (SessionLogs.cpp), opening and recovery
// (SessionOpening.cpp), failure reports (FailureReport.cpp), interrupts (Interrupt.cpp), voice formats
// (VoiceFormats.cpp); the progress bars are a TProgressDisplay (ProgressBar.h).
//
// No threads of its own: everything runs on the thread that made it. The port's workers reach the
// session only through the voice modem's event queue, which the modem empties on this thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calls/CallHost.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemProfile.h"
#include "modem/voice/VoiceFormat.h"
#include "platform/classes/Component.h"
#include "session/Console.h"
#include "session/Interrupt.h"
#include "session/ProgressBar.h"
#include "session/SessionOptions.h"

namespace session {

// The result a step expects from its modem operation (shared with the call handlers).
using TExpect = calls::TExpect;

class TModemSession {
 public:
  TModemSession(const TSessionOptions& Options, TConsole& Console);
  ~TModemSession();
  TModemSession(const TModemSession&) = delete;
  TModemSession& operator=(const TModemSession&) = delete;

  // Applies --load, --set, --driver, --log and --trace, in this order. Throws EUsageError for a
  // setting or a driver it does not know; false, reported, when the profile cannot be loaded or a log
  // file cannot be written.
  bool SetUp();

  modem::TVoiceModem& Modem() { return *modem_; }
  const TSessionOptions& Options() const { return options_; }
  modem::TModemProfile& Profile() { return *modem_->Profile(); }
  TConsole& Console() { return console_; }
  TProgressDisplay& Progress() { return progress_; }
  // Whether the modem has a driver (reading it may create it from the profile's ModemName).
  bool HasDriver();
  // Whether the driver drives a modem: there is one, and it is not the null driver of a plain port.
  bool DrivesModem();
  // Whether the port reported that the line went away.
  bool ModemLost() const { return modemLost_; }
  // Whether to stop: an interrupt, or the host's stop check says so.
  bool StopRequested() const { return stop_.Requested(); }
  // A host's own reason to stop, asked while the modem works (from the session's thread).
  void SetStopCheck(std::function<bool()> Check) { stop_.SetCheck(std::move(Check)); }

  // Opens the port once (later calls do nothing), recovers the modem and hangs up; false, reported as
  // Command's failure, when the port cannot be opened or the modem does not answer.
  bool Open(std::string_view Command);
  // After a stop: reports Command as interrupted, brings the modem back to command mode and puts the
  // line on hook.
  void EndStopped(std::string_view Command);
  // Hands the events still queued to the application: an operation that ends at a failed read leaves
  // them in the queue (a port error among them). LastError stays as the operation left it.
  void TakePendingEvents();

  // What follows is the next command's: its reports so far are forgotten, its failure not yet told.
  void BeginCommand();
  // Forgets the reports so far (what opening the port read and reported is not the command's).
  void ForgetCommandReports();
  // The modem's last answer line (escaped) since the current command began, the echo left out.
  const std::string& LastAnswer() const { return lastAnswer_; }

  // Whether --set gave the setting (any case).
  bool SettingGiven(std::string_view Name) const;
  // Whether the line is off hook after the commands so far (answer, dial, a call): an interrupted run
  // hangs up then.
  bool OffHook() const { return offHook_; }
  void SetOffHook(bool Value) { offHook_ = Value; }

  // True when Result is what Expect asks for; otherwise reports that Command failed (unless its failure
  // was reported already): the last error the library reported since the command began, the event
  // that stopped it, LastError or the result, and the modem's last answer.
  bool Check(std::string_view Command, int32_t Result, TExpect Expect);
  void ReportFailure(std::string_view Command, std::string_view Why);

  // The compression command: the driver's SetCompression with these values, whose settled compression
  // and rate become the profile's RecCompression and RecSpeed, which the following plays and recordings
  // settle on. Nothing, reported, when the driver refuses.
  std::optional<modem::voice::TLineFormat> SelectCompression(std::string_view Command, int32_t Compression,
                                                             int32_t SampleRate, int32_t BitsPerSample);
  // The voice format of one play or recording, settled by the voice modem from the profile; a driver
  // that names none for its line streams what --format says. Nothing, reported, when the driver refuses.
  std::optional<modem::voice::TLineFormat> LineFormat(std::string_view Command);

  // Sees every event after it was printed, before the modem's default handling; may set Result.
  using TEventObserver = std::function<void(int32_t Event, const modem::TEventData& Data, int32_t& Result)>;
  void SetEventObserver(TEventObserver Observer) { observer_ = std::move(Observer); }

 private:
  bool LoadProfile();
  bool ChooseLogFiles();
  // Brings a modem that an earlier run left playing or recording back to command mode, finds out
  // whether it echoes (or, when --set CommandEcho gave it, switches the echo to it) and hangs up.
  bool RecoverModem(std::string_view Command);
  // Switches the modem's echo to CommandEcho; Echoes is whether it echoes now.
  bool SwitchEcho(std::string_view Command, bool Echoes);

  void ShowDebugMessage(int32_t Level, const std::string& Text);
  void ShowEvent(int32_t Event, const modem::TEventData& Data, int32_t& Result);

  const TSessionOptions& options_;
  TConsole& console_;
  classes::TOwned<classes::TComponent> root_;  // owns the modem and the log files
  modem::TVoiceModem* modem_ = nullptr;
  TStopRequest stop_;
  TProgressDisplay progress_;
  bool opened_ = false;
  bool modemLost_ = false;
  bool offHook_ = false;
  std::string lastErrorReport_;  // the last level-4 message since the current command began
  std::string lastAnswer_;       // the modem's last answer line since the current command began
  std::string lastEvent_;        // the last event shown since then
  std::optional<std::string> reportedFailure_;  // whose failure line is out (a command, "call 3")
  TEventObserver observer_;
};

}  // namespace session
