#include "tools/vmodem/AnsweringMachine.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "modem/drivers/USRobotics.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/AnswerCodes.h"
#include "modem/support/ModemProfile.h"
#include "platform/registry/DatabasePath.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/EscapedText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/rtl/Ticks.h"
#include "tools/vmodem/Interrupt.h"
#include "tools/vmodem/MessageFile.h"
#include "tools/vmodem/ProgramRun.h"
#include "tools/vmodem/Session.h"
#include "tools/vmodem/VoiceTransfer.h"

namespace vmodem {
namespace {

using modem::TVoiceModem;

constexpr std::string_view kName = "answering-machine";
constexpr int32_t kDefaultRings = 2;
// Rings come every few seconds; a longer pause means the caller gave up before the machine answered.
constexpr uint32_t kRingGapMs = 10000;

// The line tells that the caller hung up: a busy or dial tone, or the loop current broke.
bool CallerHungUp(int32_t Event) {
  return Event == modem::evBusy || Event == modem::evDialTone || Event == modem::evLoopBreak;
}

// "RING" of the list, a plain or a distinctive ring of the modem's answers.
bool IsRing(int32_t Code) {
  return Code == modem::acUser || (Code >= modem::acRing1 && Code <= modem::acRing);
}

// A driver operation that the driver leaves to the null driver fails with LastError 1: nothing to do.
bool DoneOrMissing(TSession& Session, std::string_view Step, int32_t Result) {
  if (Result == modem::mrOk) return true;
  if (Session.Modem().LastError == modem::leNotImplemented) {
    Session.Console().Err("vmodem: " + std::string(kName) + ": the driver has no " + std::string(Step) +
                          " of its own; going on");
    return true;
  }
  return Session.Check(kName, Result, TExpect::Zero);
}

// The telephone line among the driver's devices, or nothing when the driver names none.
std::optional<int32_t> LineDevice(TVoiceModem& Modem) {
  std::optional<int32_t> line;
  Modem.EnumDevices([&](std::string_view Name) {
    if (!line && rtl::LowerCase(Name).find("line") != std::string::npos)
      line = Modem.DeviceFromName(std::string(Name));
  });
  return line;
}

}  // namespace

TAnsweringMachine::TAnsweringMachine(TSession& Session, const TCommandCall& Call)
    : session_(Session),
      greeting_(*Call.Option("--greeting")),
      messages_(*Call.Option("--messages")),
      rings_(Call.CountOption("--rings", kDefaultRings)),
      calls_(Call.CountOption("--calls", 0)),
      keep_(Call.Option("--keep") ? *Call.Option("--keep") : "wav"),
      onMessage_(Call.Option("--on-message") ? *Call.Option("--on-message") : "") {}

bool TAnsweringMachine::Run() {
  TVoiceModem& modem = session_.Modem();
  session_.SetEventObserver([this](int32_t Event, const modem::TEventData& Data, int32_t& Result) {
    SeeEvent(Event, Data, Result);
  });
  modem.OnReadChar = [this](classes::TObject*, char C) { SeeCharacter(C); };
  const bool served = Serve();
  modem.OnReadChar = nullptr;
  session_.SetEventObserver(nullptr);
  return served;
}

bool TAnsweringMachine::Serve() {
  if (!CheckFiles()) return false;
  try {
    log_ = std::make_unique<TCallLog>(registry::DefaultCallLogPath());
  } catch (const rtl::Exception& e) {
    session_.ReportFailure(kName, "the call log: " + e.Message());
    return false;
  }
  if (!Prepare()) return false;
  for (int32_t number = 1; calls_ == 0 || number <= calls_; ++number) {
    if (!AwaitRings()) break;
    TakeCall(number);
    if (broken_ || session_.ModemLost() || Interrupted()) break;
  }
  if (session_.ModemLost()) {
    session_.ReportFailure(kName, "the modem stopped answering: its line hung up");
    return false;
  }
  return !broken_;
}

bool TAnsweringMachine::CheckFiles() {
  if (!rtl::FileExists(greeting_)) {
    session_.ReportFailure(kName, "there is no greeting file " + greeting_);
    return false;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(messages_, error)) {
    session_.ReportFailure(kName, "there is no folder " + messages_ + " for the messages");
    return false;
  }
  return true;
}

bool TAnsweringMachine::Prepare() {
  TVoiceModem& modem = session_.Modem();
  // The greeting goes to the caller and the message comes from the caller, whatever the profile's
  // defaults name, unless the command line chose the devices.
  if (const std::optional<int32_t> line = LineDevice(modem)) {
    if (!session_.SettingGiven("PlayDevice")) session_.Profile().PlayDevice = *line;
    if (!session_.SettingGiven("RecDevice")) session_.Profile().RecDevice = *line;
  }
  if (!DoneOrMissing(session_, "Init", modem.Init())) return false;
  if (!DoneOrMissing(session_, "InitVoice", modem.InitVoice())) return false;
  const modem::TModemProfile& profile = session_.Profile();
  if (!profile.ModemInitCmd.empty() &&
      !session_.Check(kName, modem.Command(profile.ModemInitCmd, profile.ModemInitAnsw), TExpect::AnyAnswer))
    return false;
  if (!session_.Check(kName, modem.VoiceModeOn(), TExpect::Zero)) return false;
  SwitchCallerIdOn();
  return true;
}

void TAnsweringMachine::SwitchCallerIdOn() {
  TVoiceModem& modem = session_.Modem();
  if (!session_.DrivesModem()) return;
  const bool usRobotics = dynamic_cast<const modem::TUSRobotics*>(modem.Driver()) != nullptr;
  const std::string command = usRobotics ? "AT#CID=1" : "AT+VCID=1";
  // A modem without caller ID still answers the calls.
  if (!(modem.Command(command, "OK") & modem::acUser))
    session_.Console().Err("vmodem: " + std::string(kName) + ": the modem refused " + command +
                           ", so calls come without caller ID");
}

bool TAnsweringMachine::AwaitRings() {
  TVoiceModem& modem = session_.Modem();
  int32_t rings = 0;
  // The caller ID of this call may have come already, with rings that came as events.
  while (rings < rings_) {
    int32_t code = 0;
    // Rings that came as events (DLE R, or RING lines while a command waited) count without a wait.
    if (ringEvents_ == 0) {
      code = modem.WaitAnswer("RING", rings == 0 ? 0 : kRingGapMs);
      if (session_.ModemLost() || Interrupted()) return false;
      if (code == modem::mrFailed) {
        session_.Check(kName, code, TExpect::Alternative);  // reports the failed read
        broken_ = true;
        return false;
      }
    }
    const int32_t seen = ringEvents_ + (IsRing(code) ? 1 : 0);
    ringEvents_ = 0;
    for (int32_t ring = 0; ring < seen && rings < rings_; ++ring) {
      if (rings == 0) {
        record_.Started = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now());
        firstRingTick_ = rtl::GetTickCount();
      }
      ++rings;
      record_.Rings = rings;
      session_.Console().Out(rtl::Format("ring %d of %d", rings, rings_));
    }
    if (seen == 0 && code == modem::mrStopped && rings > 0) {
      session_.Console().Out("the caller gave up");
      LogCall();
      rings = 0;
    }
  }
  return true;
}

void TAnsweringMachine::TakeCall(int32_t Number) {
  TVoiceModem& modem = session_.Modem();
  const modem::TModemProfile& profile = session_.Profile();
  const std::string call = rtl::Format("call %d", Number);
  // Each step of the call goes on only while the caller is there and nobody asked to stop.
  const auto goOn = [this] { return !callerGone_ && !Interrupted() && !session_.ModemLost(); };
  inCall_ = true;
  callerGone_ = false;
  session_.SetOffHook(true);
  record_.Number = callerId_.NumberText();
  record_.Name = callerId_.NameText();
  if (session_.Check(call, modem.AnswerPhone(), TExpect::AnswerOk)) {
    record_.Answered = true;
    session_.Console().Out(call + ": answered");
    if (!callerId_.Empty())
      session_.Console().Out(call + ": from " + record_.Number +
                             (record_.Name.empty() ? "" : ", " + record_.Name));
    if (session_.Check(call, PlayVoice(session_, "greeting", greeting_), TExpect::ZeroOrStopped) && goOn() &&
        session_.Check(call, modem.Beep(profile.BeepFrequency, profile.BeepLength), TExpect::Zero) && goOn())
      Record(Number);
  }
  if (callerGone_) session_.Console().Out(call + ": the caller hung up");
  inCall_ = false;
  // An interrupted run hangs up on its way out.
  if (!session_.ModemLost() && !Interrupted()) broken_ = !EndCall();
  session_.Console().Out(call + ": ended");
  LogCall();
}

void TAnsweringMachine::Record(int32_t Number) {
  const std::string call = rtl::Format("call %d", Number);
  std::string why;
  const std::optional<TMessageFile> file =
      ReserveMessageFile(messages_, keep_, rtl::Now(), callerId_.Number, why);
  if (!file) {
    session_.ReportFailure(call, "no file for the message: " + why);
    return;
  }
  const std::optional<TRecording> recording = RecordVoice(session_, "message", file->Path, file->Fd);
  session_.TakePendingEvents();
  std::error_code error;
  if (!recording || recording->Bytes == 0) {
    std::filesystem::remove(file->Path, error);
    session_.Console().Out(call + ": no message");
    return;
  }
  // Kept whatever way the recording ended.
  session_.Console().Out(call + ": message " + file->Path + ": " + RecordingText(*recording));
  record_.MessageFile = file->Path;
  record_.MessageMs = recording->Ms;
  RunOnMessage();
}

bool TAnsweringMachine::EndCall() {
  TVoiceModem& modem = session_.Modem();
  if (modem.HangUp() == modem::mrOk) session_.SetOffHook(false);
  if (!session_.OffHook() && modem.RestoreVoiceMode() == modem::mrOk) return true;
  // Whatever the modem still says belongs to the call that went wrong.
  modem.Flush();
  session_.TakePendingEvents();
  // A modem that is gone is not broken here: Serve ends with its own report.
  if (session_.ModemLost()) return true;
  session_.Console().Err("vmodem: " + std::string(kName) + ": initialising the modem again");
  return Prepare();
}

void TAnsweringMachine::SeeEvent(int32_t Event, const modem::TEventData& Data, int32_t& Result) {
  TVoiceModem& modem = session_.Modem();
  if (!inCall_) {
    if (Event == modem::evRing) ++ringEvents_;
    return;
  }
  if (Event == modem::evDTMF) record_.Digits += Data[0];
  const int32_t state = modem.State();
  if (CallerHungUp(Event)) {
    callerGone_ = true;
    Result = modem.Stop();
  } else if (Event == modem::evDTMF && (state == modem::stPlaying || state == modem::stRecording)) {
    // During the greeting a digit skips to the beep; during the message it ends it.
    Result = modem.Stop();
  }
}

void TAnsweringMachine::SeeCharacter(char C) {
  if (const std::optional<std::string> line = callerIdLines_.Feed(C)) {
    modem::ReadCallerIdLine(*line, callerId_);
    session_.Console().Out("caller: " + rtl::EscapedText(*line));
  }
}

void TAnsweringMachine::LogCall() {
  if (record_.Started.empty()) {
    callerId_ = {};
    return;
  }
  record_.Number = callerId_.NumberText();
  record_.Name = callerId_.NameText();
  record_.DurationMs = static_cast<int32_t>(rtl::TicksSince(firstRingTick_));
  try {
    log_->Add(record_);
  } catch (const rtl::Exception& e) {
    // The call itself went as it went: the failure is told, and the machine goes on.
    session_.Console().Err("vmodem: " + std::string(kName) + ": the call log: " + e.Message());
  }
  record_ = {};
  callerId_ = {};
}

void TAnsweringMachine::RunOnMessage() {
  if (onMessage_.empty()) return;
  std::string why;
  if (!RunProgram(onMessage_, {record_.MessageFile, callerId_.NumberText(), callerId_.NameText()},
                  {{"MESSAGE_FILE", record_.MessageFile},
                   {"CALLER_NUMBER", callerId_.NumberText()},
                   {"CALLER_NAME", callerId_.NameText()}},
                  why))
    session_.Console().Err("vmodem: " + std::string(kName) + ": --on-message " + onMessage_ + ": " + why);
}

bool RunAnsweringMachine(TSession& Session, const TCommandCall& Call) {
  return TAnsweringMachine(Session, Call).Run();
}

}  // namespace vmodem
