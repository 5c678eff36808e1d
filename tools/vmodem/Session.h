#pragma once
// TSession: one run of vmodem. It holds the voice modem with its profile, driver and log files, sets
// them up from the options, opens the port before the first command that needs it and runs the
// commands. It shows what the modem reports while a command runs: every event that reaches the
// application on stdout, debug messages on stderr by verbosity (errors always), progress bars on
// stderr; and it reports a failed command in one line with the library's last error report and the
// modem's last answer.
//
// A port error (the line went away) and Ctrl-C stop the current activity; after them no further
// command runs.
//
// No threads of its own: everything runs on the main thread. The port's workers reach the session
// only through the voice modem's event queue, which the modem empties on this thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calls/CallHost.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemProfile.h"
#include "platform/classes/Component.h"
#include "tools/vmodem/CommandLine.h"
#include "tools/vmodem/Console.h"

namespace vmodem {

// The voice format as the driver settled it, the input of DataLengthToTime.
struct TVoiceFormat {
  int32_t Compression = 0;
  int32_t SampleRate = 0;
  int32_t BitsPerSample = 0;
};

// The result a command expects from its modem operation (shared with the call handlers).
using TExpect = calls::TExpect;

class TSession {
 public:
  TSession(const TOptions& Options, TConsole& Console);
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  // Applies --load, --set, --driver, --log and --trace, in this order. Throws EUsageError for a
  // setting or a driver it does not know; false, reported, when the profile cannot be loaded or a log
  // file cannot be written.
  bool SetUp();
  // Checks the words that only the driver can judge (device and compression names) before anything
  // runs; throws EUsageError. Without a driver the commands themselves report that.
  void CheckCalls(std::span<const TCommandCall> Calls);
  // Runs the commands in order; false at the first that fails.
  bool Run(std::span<const TCommandCall> Calls);

  modem::TVoiceModem& Modem() { return *modem_; }
  const TOptions& Options() const { return options_; }
  modem::TModemProfile& Profile() { return *modem_->Profile(); }
  TConsole& Console() { return console_; }
  // Whether the modem has a driver (reading it may create it from the profile's ModemName).
  bool HasDriver();
  // Whether the driver drives a modem: there is one, and it is not the null driver of a plain port.
  bool DrivesModem();
  // Whether the port reported that the line went away.
  bool ModemLost() const { return modemLost_; }
  // Whether the run should stop: an interrupt, or the host's stop check (SetStopCheck) says so.
  bool StopRequested() const;
  // A host's own reason to stop, asked while the modem works (from the session's thread).
  void SetStopCheck(std::function<bool()> Check) { stopCheck_ = std::move(Check); }
  // For a host that runs a handler of its own on the session (the attendant's lines) instead of
  // commands: opens the port as the first command that needs it would, and ends a stopped handler as
  // Run ends an interrupted command (the modem back in command mode, the line on hook).
  bool Open(std::string_view Command) { return EnsureOpen(Command); }
  void EndStopped(std::string_view Command) { EndInterrupted(Command); }
  // Hands the events still queued to the application: an operation that ends at a failed read leaves
  // them in the queue (a port error among them). LastError stays as the operation left it.
  void TakePendingEvents();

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

  // Selects the voice format of the following play and record commands: the driver's SetCompression,
  // whose settled values become the profile's RecCompression and RecSpeed. Nothing, reported, when the
  // driver refuses.
  std::optional<TVoiceFormat> SelectVoiceFormat(std::string_view Command, TVoiceFormat Wanted);
  // The format the driver settles on for the profile's RecCompression and RecSpeed, as the voice
  // modem's RecordFile and PlayFile ask for it.
  std::optional<TVoiceFormat> ProfileVoiceFormat(std::string_view Command);

  // Progress bars on stderr while a command plays (reports in percent) or records (reports in bytes,
  // shown as playing time against the profile's RecMaxLen).
  void ShowPlayProgress(std::string_view Label);
  void ShowRecordProgress(std::string_view Label, TVoiceFormat Format);
  void EndProgress();

  // Sees every event after it was printed, before the modem's default handling; may set Result.
  using TEventObserver = std::function<void(int32_t Event, const modem::TEventData& Data, int32_t& Result)>;
  void SetEventObserver(TEventObserver Observer) { observer_ = std::move(Observer); }

 private:
  enum class TProgress { None, Percent, RecordedBytes };
  struct TSettledFormat {
    int32_t AskedCompression;
    int32_t AskedSampleRate;
    TVoiceFormat Format;  // what the driver settled on
    // Asking again for what was asked, or for what was settled, settles on the same.
    bool Answers(int32_t Compression, int32_t SampleRate) const {
      return (Compression == AskedCompression && SampleRate == AskedSampleRate) ||
             (Compression == Format.Compression && SampleRate == Format.SampleRate);
    }
  };

  bool LoadProfile();
  bool ChooseLogFiles();
  bool EnsureOpen(std::string_view Command);
  bool NeedsPort(const TCommandCall& Call);
  bool RunCall(const TCommandCall& Call);
  void ForgetCommandReports();
  // Brings a modem that an earlier run left playing or recording back to command mode, finds out
  // whether it echoes (or, when --set CommandEcho gave it, switches the echo to it) and hangs up.
  bool RecoverModem(std::string_view Command);
  // Switches the modem's echo to CommandEcho; Echoes is whether it echoes now.
  bool SwitchEcho(std::string_view Command, bool Echoes);
  // After an interrupt: the modem back in command mode, the line on hook.
  void EndInterrupted(std::string_view Command);
  std::optional<TVoiceFormat> SettleVoiceFormat(std::string_view Command, TVoiceFormat Wanted);

  void ShowDebugMessage(int32_t Level, const std::string& Text);
  void ShowEvent(int32_t Event, const modem::TEventData& Data, int32_t& Result);
  void ShowProgress(int32_t Done);
  void CheckInterrupt();

  const TOptions& options_;
  TConsole& console_;
  classes::TOwned<classes::TComponent> root_;  // owns the modem and the log files
  modem::TVoiceModem* modem_ = nullptr;
  bool opened_ = false;
  bool modemLost_ = false;
  bool stopQueued_ = false;
  uint32_t interruptTick_ = 0;
  bool endingInterrupt_ = false;
  bool offHook_ = false;
  std::string lastErrorReport_;  // the last level-4 message since the current command began
  std::string lastAnswer_;       // the modem's last answer line since the current command began
  std::string lastEvent_;        // the last event shown since then
  std::optional<std::string> reportedFailure_;  // whose failure line is out (a command, "call 3")
  TEventObserver observer_;
  std::function<bool()> stopCheck_;
  std::optional<TSettledFormat> settled_;
  TProgress progress_ = TProgress::None;
  std::string progressLabel_;
  TVoiceFormat progressFormat_;
};

}  // namespace vmodem
