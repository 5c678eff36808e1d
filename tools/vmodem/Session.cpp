#include "tools/vmodem/Session.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "modem/drivers/ModemIdentity.h"
#include "modem/drivers/NoModem.h"
#include "modem/drivers/texts.h"
#include "modem/support/AnswerCodes.h"
#include "modem/support/CommPort.h"
#include "modem/support/ModemLogFile.h"
#include "platform/registry/RegIniFile.h"
#include "platform/rtl/EscapedText.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/rtl/Ticks.h"
#include "tools/vmodem/DriverChoice.h"
#include "tools/vmodem/EventText.h"
#include "tools/vmodem/Interrupt.h"
#include "tools/vmodem/ProfileSettings.h"
#include "tools/vmodem/ProgressBar.h"
#include "tools/vmodem/ResultText.h"
#include "tools/vmodem/UsageError.h"

namespace vmodem {
namespace {

using modem::TVoiceModem;

// How long an activity may take to end after an interrupt before its waits are given up.
constexpr uint32_t kStopGraceMs = 2000;

// The names of the debug levels, as stderr shows them.
constexpr std::string_view kLevelNames[] = {"debug", "init", "command", "notice", "error", "detail"};

// Errors (level 4) end up in the line that reports the failure; -v shows them as they come.
bool Shown(int32_t Level, int Verbosity) {
  if (Level == 5) return Verbosity >= 2;
  return Verbosity >= 1;
}

// The settled values of a format, filled in as the voice modem fills in what a driver leaves at 0.
TVoiceFormat Completed(TVoiceFormat Format) {
  if (Format.SampleRate <= 0) Format.SampleRate = 8000;
  if (Format.BitsPerSample <= 0) Format.BitsPerSample = 8;
  return Format;
}

bool Expected(int32_t Result, TExpect Expect) {
  switch (Expect) {
    case TExpect::Zero:
      return Result == modem::mrOk;
    case TExpect::Stopped:
      return Result == modem::mrStopped;
    case TExpect::ZeroOrStopped:
      return Result == modem::mrOk || Result == modem::mrStopped;
    case TExpect::AnswerOk:
      return Result == modem::acOk;
    case TExpect::Alternative:
      return Result >= modem::acUser && Result < modem::acUser + 0x1000;
    case TExpect::AnyAnswer:
      return Result == 0 || Expected(Result, TExpect::Alternative);
  }
  return false;
}

// The driver for a plain serial port, without a modem to recover.
bool IsNullDriver(TVoiceModem& Modem) {
  return Modem.Driver()->ShortName() == modem::TNoModem::ClassShortName();
}

// A driver that keeps the null driver's Init and InitVoice reports their call at level 4; it only
// means that the modem needs no initialisation of its own.
bool IsInheritedInitNotice(TVoiceModem& Modem, int32_t Level, std::string_view Text) {
  return Level == 4 && (Text == modem::texts::NoModemInit || Text == modem::texts::NoModemInitVoice) &&
         Modem.CheckDriver("", modem::Report::No) && !IsNullDriver(Modem);
}

// The open's report, with the system's reason; a device that the user may not open gets the way in.
std::string PortOpenFailure(const std::string& Device, const std::string& Report) {
  std::string why = Report.empty() ? "the modem port could not be opened" : Report;
  if (Device.empty() || ::access(Device.c_str(), R_OK | W_OK) == 0 || errno != EACCES) return why;
  // Serial devices belong to the group dialout on Debian; another group names itself.
  std::string group = "dialout";
  struct stat info {};
  if (::stat(Device.c_str(), &info) == 0 && info.st_gid != 0)
    if (const ::group* entry = ::getgrgid(info.st_gid)) group = entry->gr_name;
  return why + " (the device is for the members of the group " + group + ": sudo adduser $USER " + group +
         ", then log in again)";
}

}  // namespace

TSession::TSession(const TOptions& Options, TConsole& Console)
    : options_(Options), console_(Console), root_(classes::MakeOwned<classes::TComponent>(nullptr)) {
  modem_ = new TVoiceModem(root_.get());  // owned by root_
  modem_->OnDebugMsg = [this](classes::TObject*, int32_t Level, const std::string& Text) {
    ShowDebugMessage(Level, Text);
  };
  modem_->OnEvent = [this](classes::TObject*, int32_t Event, modem::TEventData& Data, int32_t& Result) {
    ShowEvent(Event, Data, Result);
  };
  modem_->OnProgress = [this](classes::TObject*, int32_t Done) { ShowProgress(Done); };
  // No yield handler: the engine's waits then sleep until the modem says something, and an interrupt
  // wakes them (WakeOnInterrupt) to be answered here.
  modem_->SetOnWake([this](classes::TObject*) { CheckInterrupt(); });
  WakeOnInterrupt(modem_);
  // Detail (level 5) is formatted only for someone who reads it: -vv or the debug log.
  modem_->DebugLevel = Options.Verbosity >= 2 || !Options.LogFile.empty() ? 5 : 4;
  modem_->OnReadString = [this](classes::TObject*, const std::string& Line) {
    // The echo of a command is no answer.
    if (!Line.empty() && !rtl::SameText(Line.substr(0, 2), "AT")) lastAnswer_ = rtl::EscapedText(Line);
  };
}

TSession::~TSession() {
  WakeOnInterrupt(nullptr);
  console_.EndStatus();
  modem_->Close();
}

bool TSession::SetUp() {
  if (!options_.LoadKey.empty() && !LoadProfile()) return false;
  for (const auto& [name, value] : options_.Settings) SetProfileSetting(Profile(), name, value);
  if (!options_.Driver.empty() && !ChooseDriver(*modem_, options_.Driver))
    throw EUsageError("--driver: no driver is called '" + options_.Driver + "' (see drivers)");
  // A profile that names no driver has the modem asked which command set it speaks.
  if (options_.Driver.empty() && Profile().ModemName.empty()) Profile().ModemName = modem::AutoModemName;
  return ChooseLogFiles();
}

bool TSession::LoadProfile() {
  const std::string& key = options_.LoadKey;
  try {
    registry::TRegIniFile registry;
    registry.SetRootKey(registry::HKEY_CURRENT_USER);
    if (!registry.KeyExists(key)) {
      ReportFailure("--load", "there is no profile under HKEY_CURRENT_USER\\" + key);
      return false;
    }
    Profile().LoadFromRegistry(registry::HKEY_CURRENT_USER, key);
    return true;
  } catch (const rtl::Exception& e) {
    ReportFailure("--load", e.Message());
    return false;
  }
}

bool TSession::ChooseLogFiles() {
  const auto attach = [this](const std::string& FileName, std::string_view Title,
                             void (TVoiceModem::*Link)(modem::TModemLogFile*)) {
    if (FileName.empty()) return true;
    auto* log = new modem::TModemLogFile(root_.get());  // owned by root_
    log->SetFileName(FileName);
    log->Title = Title;
    log->AddDateTime = true;
    if (!log->Open()) {
      ReportFailure(Link == &TVoiceModem::SetLogFile ? "--log" : "--trace", log->OpenError());
      return false;
    }
    (modem_->*Link)(log);
    Profile().ModemLogging = true;
    return true;
  };
  return attach(options_.LogFile, "vmodem debug log", &TVoiceModem::SetLogFile) &&
         attach(options_.TraceFile, "vmodem byte trace", &TVoiceModem::SetTraceFile);
}

void TSession::CheckCalls(std::span<const TCommandCall> Calls) {
  for (const TCommandCall& call : Calls) {
    for (std::size_t i = 0; i < call.Info->Args.size() && call.HasArg(i); ++i) {
      const TArgSpec& arg = call.Info->Args[i];
      if (arg.Kind != TArgKind::Device && arg.Kind != TArgKind::Compression) continue;
      if (!HasDriver()) return;
      const std::string& word = call.Arg(i);
      if (arg.Kind == TArgKind::Device && modem_->DeviceFromName(word) < 0)
        throw EUsageError(std::string(call.Name()) + ": the driver has no device '" + word +
                          "' (see devices)");
      if (arg.Kind == TArgKind::Compression && modem_->CompressionFromName(word) < 0)
        throw EUsageError(std::string(call.Name()) + ": the driver has no compression method '" + word +
                          "' (see compressions)");
    }
  }
}

bool TSession::Run(std::span<const TCommandCall> Calls) {
  for (const TCommandCall& call : Calls) {
    ForgetCommandReports();
    reportedFailure_.reset();
    const bool succeeded = (!NeedsPort(call) || EnsureOpen(call.Name())) && RunCall(call);
    TakePendingEvents();
    if (StopRequested()) {
      EndInterrupted(call.Name());
      return false;
    }
    if (!succeeded) return false;
  }
  return true;
}

bool TSession::NeedsPort(const TCommandCall& Call) {
  // A driver of the auto kind comes from asking the modem.
  return Call.Info->Needs == TNeeds::Port ||
         (Call.Info->Needs == TNeeds::Driver && modem::IsAutoModemName(Profile().ModemName));
}

bool TSession::RunCall(const TCommandCall& Call) {
  // What the opening read and reported is not the command's.
  ForgetCommandReports();
  return Call.Info->Run(*this, Call);
}

void TSession::ForgetCommandReports() {
  lastErrorReport_.clear();
  lastAnswer_.clear();
  lastEvent_.clear();
}

void TSession::EndInterrupted(std::string_view Command) {
  ReportFailure(Command, "interrupted");
  endingInterrupt_ = true;
  if (!opened_ || modemLost_ || !HasDriver()) return;
  modem_->WaitsCancelled = false;
  // Recover sends the command set's stops of playing and recording, in case one is still running.
  if (!IsNullDriver(*modem_)) modem_->Recover();
  if (offHook_ && modem_->HangUp() == modem::mrOk) offHook_ = false;
  TakePendingEvents();
}

bool TSession::StopRequested() const { return Interrupted() || (stopCheck_ && stopCheck_()); }

bool TSession::HasDriver() { return modem_->CheckDriver("", modem::Report::No); }

bool TSession::DrivesModem() { return HasDriver() && !IsNullDriver(*modem_); }

bool TSession::EnsureOpen(std::string_view Command) {
  if (opened_) return true;
  if (!options_.Device.empty()) modem_->Port()->DeviceName = options_.Device;
  // The voice modem reports the system's reason.
  if (modem_->Open() != modem::mrOk) {
    ReportFailure(Command, PortOpenFailure(modem_->Port()->DeviceName, lastErrorReport_));
    return false;
  }
  opened_ = true;
  return RecoverModem(Command);
}

bool TSession::RecoverModem(std::string_view Command) {
  // A modem of the auto kind is asked which command set it speaks once it is back in command mode.
  const bool identifying = modem::IsAutoModemName(Profile().ModemName);
  if (!identifying && !DrivesModem()) return true;
  bool echoes = false;
  if (modem_->Recover(&echoes) != modem::mrOk) {
    if (!StopRequested())
      ReportFailure(Command, "the modem does not answer AT: is it switched on and connected to " +
                                 modem_->Port()->DeviceName + "?");
    return false;
  }
  if (!SettingGiven("CommandEcho"))
    Profile().CommandEcho = echoes;
  else if (Profile().CommandEcho != echoes && !SwitchEcho(Command, echoes))
    return false;
  if (identifying && !DrivesModem()) return true;
  // A run that ended in the middle of a call (killed, crashed, the power gone) left the line off hook:
  // no call would reach this one.
  return Check(Command, modem_->HangUp(), TExpect::Zero);
}

bool TSession::SwitchEcho(std::string_view Command, bool Echoes) {
  // An earlier run left the echo otherwise than CommandEcho says (a US Robotics play switches it off):
  // the switch itself is exchanged as the modem echoes now.
  const bool wanted = Profile().CommandEcho;
  Profile().CommandEcho = Echoes;
  const int32_t result = modem_->Command(wanted ? "ATE1" : "ATE0", "OK");
  Profile().CommandEcho = wanted;
  return Check(Command, result, TExpect::Alternative);
}

bool TSession::SettingGiven(std::string_view Name) const {
  return std::any_of(options_.Settings.begin(), options_.Settings.end(),
                     [Name](const auto& Setting) { return rtl::SameText(Setting.first, Name); });
}

void TSession::TakePendingEvents() {
  if (modem_->QueuedEventCount() == 0) return;
  const int32_t lastError = modem_->LastError;
  modem_->ProcessEvents();
  modem_->LastError = lastError;
}

bool TSession::Check(std::string_view Command, int32_t Result, TExpect Expect) {
  if (Expected(Result, Expect)) return true;
  TakePendingEvents();
  // An interrupted command is reported as such by Run; a failure the command said itself is not said again.
  if (StopRequested() || reportedFailure_ == Command) return false;
  // An operation that an event ended (a time limit, the caller's tone) says which.
  if (Result == modem::mrStopped && lastErrorReport_.empty() && !lastEvent_.empty()) {
    ReportFailure(Command, "stopped by the event " + lastEvent_);
    return false;
  }
  // The flush after an ERROR or a time-out leaves LastError 0: then the modem's report says what happened.
  const std::string why = FailureReason(Result, modem_->LastError, lastErrorReport_, lastAnswer_);
  ReportFailure(Command, why + (modemLost_ ? "; the modem's line hung up" : ""));
  return false;
}

void TSession::ReportFailure(std::string_view Command, std::string_view Why) {
  reportedFailure_ = Command;
  console_.EndStatus();
  console_.Err("vmodem: " + std::string(Command) + " failed: " + std::string(Why));
}

std::optional<TVoiceFormat> TSession::SelectVoiceFormat(std::string_view Command, TVoiceFormat Wanted) {
  const std::optional<TVoiceFormat> format = SettleVoiceFormat(Command, Wanted);
  if (format) {
    Profile().RecCompression = format->Compression;
    Profile().RecSpeed = format->SampleRate;
  }
  return format;
}

std::optional<TVoiceFormat> TSession::ProfileVoiceFormat(std::string_view Command) {
  const modem::TModemProfile& profile = Profile();
  if (settled_ && settled_->Answers(profile.RecCompression, profile.RecSpeed)) return settled_->Format;
  return SettleVoiceFormat(Command, {profile.RecCompression, profile.RecSpeed, 0});
}

std::optional<TVoiceFormat> TSession::SettleVoiceFormat(std::string_view Command, TVoiceFormat Wanted) {
  TVoiceFormat format = Wanted;
  if (!Check(Command, modem_->SetCompression(format.Compression, format.SampleRate, format.BitsPerSample),
             TExpect::Zero))
    return std::nullopt;
  format = Completed(format);
  settled_ = TSettledFormat{Wanted.Compression, Wanted.SampleRate, format};
  return format;
}

void TSession::ShowPlayProgress(std::string_view Label) {
  progress_ = TProgress::Percent;
  progressLabel_ = Label;
  console_.Status(PercentBar(Label, 0));
}

void TSession::ShowRecordProgress(std::string_view Label, TVoiceFormat Format) {
  progress_ = TProgress::RecordedBytes;
  progressLabel_ = Label;
  progressFormat_ = Format;
  ShowProgress(0);
}

void TSession::EndProgress() {
  progress_ = TProgress::None;
  console_.EndStatus();
}

void TSession::ShowDebugMessage(int32_t Level, const std::string& Text) {
  if (IsInheritedInitNotice(*modem_, Level, Text)) Level = 3;
  if (Level == 4) lastErrorReport_ = rtl::EscapedText(Text);
  if (!Shown(Level, options_.Verbosity)) return;
  const std::string_view name = Level >= 1 && Level <= 5 ? kLevelNames[Level] : kLevelNames[0];
  console_.Err(std::string(name) + ": " + rtl::EscapedText(Text));
}

void TSession::ShowEvent(int32_t Event, const modem::TEventData& Data, int32_t& Result) {
  // The stop request of an interrupt is this program's own: the run's last line says it.
  if (!(Event == modem::evStopRequest && stopQueued_)) {
    lastEvent_ = EventText(Event, Data);
    console_.Out("event: " + lastEvent_);
  }
  if (Event == modem::evPortError) {
    // Nothing will come from this line any more: end what is running.
    modemLost_ = true;
    modem_->Stop();
    Result = modem::mrOk;
    return;
  }
  if (observer_) observer_(Event, Data, Result);
}

void TSession::ShowProgress(int32_t Done) {
  switch (progress_) {
    case TProgress::None:
      return;
    case TProgress::Percent:
      console_.Status(PercentBar(progressLabel_, Done));
      return;
    case TProgress::RecordedBytes: {
      const TVoiceFormat& f = progressFormat_;
      const int32_t ms = modem_->DataLengthToTime(f.Compression, f.SampleRate, f.BitsPerSample, Done);
      console_.Status(TimeBar(progressLabel_, ms, Profile().RecMaxLen * 1000));
      return;
    }
  }
}

void TSession::CheckInterrupt() {
  if (!StopRequested() || endingInterrupt_) return;
  if (!stopQueued_) {
    // A stop request through the queue ends whatever runs at its next turn, as any event would.
    stopQueued_ = true;
    interruptTick_ = rtl::GetTickCount();
    modem_->QueueEvent(std::make_unique<modem::TModemEvent>(modem::evStopRequest));
    // From now on the engine's waits give this a turn as often as the profile says, for the grace.
    modem_->OnYield = [this](classes::TObject*) { CheckInterrupt(); };
  }
  // A plain command exchange has no stop of its own, and an activity that does not end soon is stuck
  // in one: its waits are given up.
  const int32_t state = modem_->State();
  if (state == modem::stIdle || state == modem::stInitializing ||
      rtl::TicksSince(interruptTick_) >= kStopGraceMs)
    modem_->WaitsCancelled = true;
}

}  // namespace vmodem
