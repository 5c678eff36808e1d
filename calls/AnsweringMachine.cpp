#include "calls/AnsweringMachine.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "calls/CallBook.h"
#include "calls/MessageFile.h"
#include "calls/ProgramRun.h"
#include "modem/drivers/ModemDriver.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/AnswerCodes.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/EscapedText.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/rtl/Ticks.h"

namespace calls {
namespace {

using modem::TVoiceModem;

constexpr std::string_view kName = "answering-machine";
// Caller ID comes as a burst of lines; this long without another one and it is complete.
constexpr uint32_t kCallerIdSettleMs = 200;

// The line tells that the caller hung up: a busy or dial tone, or the loop current broke.
bool CallerHungUp(int32_t Event) {
  return Event == modem::evBusy || Event == modem::evDialTone || Event == modem::evLoopBreak;
}

// "RING" of the list, a plain or a distinctive ring of the modem's answers.
bool IsRing(int32_t Code) {
  return Code == modem::acUser || (Code >= modem::acRing1 && Code <= modem::acRing);
}

bool Answers(TCallAction Action) { return Action != TCallAction::Ring; }

// The telephone line among the driver's devices, or nothing when the driver names none.
std::optional<int32_t> LineDevice(TVoiceModem& Modem) {
  std::optional<int32_t> line;
  Modem.EnumDevices([&](std::string_view Name) {
    if (!line && rtl::LowerCase(Name).find("line") != std::string::npos)
      line = Modem.DeviceFromName(std::string(Name));
  });
  return line;
}

std::string Absolute(const std::string& Path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(Path, error);
  return error ? Path : absolute.lexically_normal().string();
}

// "unknown caller, voicemail", "blocked caller (+1900*), hangup".
std::string DecisionText(const TCallRecord& Record) {
  return std::string(ClassName(Record.Class)) + " caller" +
         (Record.Matched.empty() ? "" : " (" + rtl::EscapedText(Record.Matched) + ")") + ", " +
         std::string(ActionName(Record.Action));
}

}  // namespace

TAnsweringMachine::TAnsweringMachine(TCallHost& Host, TMachineSettings Settings)
    : host_(Host), settings_(std::move(Settings)) {
  settings_.Messages = Absolute(settings_.Messages);
}

TAnsweringMachine::~TAnsweringMachine() = default;

bool TAnsweringMachine::Start() {
  if (!CheckFiles()) return false;
  book_ = std::make_unique<TCallBook>(settings_.CallLog, settings_.Messages,
                                      [this](const std::string& Text) { host_.Warn(Text); });
  return true;
}

bool TAnsweringMachine::Run() {
  if (!book_ && !Start()) return false;
  TVoiceModem& modem = host_.Modem();
  host_.SetEventObserver([this](int32_t Event, const modem::TEventData& Data, int32_t& Result) {
    SeeEvent(Event, Data, Result);
  });
  modem.OnReadChar = [this](classes::TObject*, char C) { SeeCharacter(C); };
  const bool served = Serve();
  modem.OnReadChar = nullptr;
  host_.SetEventObserver(nullptr);
  return served;
}

bool TAnsweringMachine::Serve() {
  if (!Prepare()) return false;
  while (settings_.Calls == 0 || taken_ < settings_.Calls) {
    if (!AwaitCall()) break;
    TakeCall(++taken_);
    if (broken_ || host_.ModemLost() || host_.StopRequested()) break;
  }
  // The line may drop after the last call: the calls asked for were taken all the same.
  if (settings_.Calls > 0 && taken_ >= settings_.Calls) return !broken_;
  if (host_.ModemLost()) {
    host_.ReportFailure(kName, "the modem stopped answering: its line hung up");
    return false;
  }
  return !broken_;
}

bool TAnsweringMachine::CheckFiles() {
  const TScreeningRules& rules = settings_.Rules;
  const auto used = [&](TCallAction Action) {
    for (const TCallAction a : rules.Actions)
      if (a == Action) return true;
    return false;
  };
  const auto present = [&](const std::string& File, std::string_view What) {
    if (rtl::FileExists(File)) return true;
    host_.ReportFailure(kName, "there is no " + std::string(What) + " file " + File);
    return false;
  };
  if ((used(TCallAction::Voicemail) || used(TCallAction::Screen) || used(TCallAction::Greeting)) &&
      !present(settings_.Greeting, "greeting"))
    return false;
  if (used(TCallAction::Screen) && !present(settings_.ScreenPrompt, "screen prompt")) return false;
  if (!settings_.BlockedGreeting.empty() && !present(settings_.BlockedGreeting, "blocked greeting"))
    return false;
  std::string why;
  if (!rtl::CreatePrivateFolders(settings_.Messages, why)) {
    host_.ReportFailure(kName, "the messages folder: " + why);
    return false;
  }
  if (::access(settings_.Messages.c_str(), W_OK | X_OK) != 0) {
    host_.ReportFailure(kName, "the messages folder " + settings_.Messages + " is not writable");
    return false;
  }
  return true;
}

bool TAnsweringMachine::Prepare() {
  TVoiceModem& modem = host_.Modem();
  // The greeting goes to the caller and the message comes from the caller, whatever the profile's
  // defaults name, unless the user chose the devices.
  if (const std::optional<int32_t> line = LineDevice(modem)) {
    if (!host_.SettingGiven("PlayDevice")) modem.Profile()->PlayDevice = *line;
    if (!host_.SettingGiven("RecDevice")) modem.Profile()->RecDevice = *line;
  }
  // A driver operation that the driver leaves to the null driver fails with LastError 1: nothing to do.
  const auto doneOrMissing = [&](std::string_view Step, int32_t Result) {
    if (Result == modem::mrOk) return true;
    if (modem.LastError == modem::leNotImplemented) {
      host_.Warn(std::string(kName) + ": the driver has no " + std::string(Step) + " of its own; going on");
      return true;
    }
    return host_.Check(kName, Result, TExpect::Zero);
  };
  if (!doneOrMissing("Init", modem.Init())) return false;
  if (!doneOrMissing("InitVoice", modem.InitVoice())) return false;
  const modem::TModemProfile& profile = *modem.Profile();
  if (!profile.ModemInitCmd.empty() &&
      !host_.Check(kName, modem.Command(profile.ModemInitCmd, profile.ModemInitAnsw), TExpect::AnyAnswer))
    return false;
  if (!host_.Check(kName, modem.VoiceModeOn(), TExpect::Zero)) return false;
  SwitchCallerIdOn();
  return true;
}

void TAnsweringMachine::SwitchCallerIdOn() {
  TVoiceModem& modem = host_.Modem();
  if (!host_.DrivesModem()) return;
  const std::string command = modem.Driver()->CallerIdCommand();
  // A modem without caller ID still answers the calls.
  if (!(modem.Command(command, "OK") & modem::acUser))
    host_.Warn(std::string(kName) + ": the modem refused " + command + ", so calls come without caller ID");
}

bool TAnsweringMachine::AwaitCall() {
  TVoiceModem& modem = host_.Modem();
  int32_t rings = 0;
  bool fresh = false;     // caller ID lines came, and more of the burst may follow
  bool complete = false;  // the ringing call's caller ID is all there
  decision_.reset();
  host_.Waiting("waiting for a call");
  for (;;) {
    int32_t code = 0;
    bool waited = false;
    // Rings that came as events (DLE R, or RING lines while a command waited) count without a wait.
    if (ringEvents_ == 0) {
      // Caller ID lines that came while a command ran (the last call's end) are fresh too.
      fresh = fresh || callerIdCame_;
      callerIdCame_ = false;
      const uint32_t timeOut = fresh ? kCallerIdSettleMs : (rings == 0 ? 0 : settings_.RingGapMs);
      code = modem.WaitAnswer("RING", timeOut);
      waited = true;
      if (host_.ModemLost() || host_.StopRequested()) return false;
      if (code == modem::mrFailed) {
        host_.Check(kName, code, TExpect::Alternative);  // reports the failed read
        broken_ = true;
        return false;
      }
    }
    const int32_t seen = ringEvents_ + (IsRing(code) ? 1 : 0);
    ringEvents_ = 0;
    for (int32_t ring = 0; ring < seen; ++ring) {
      if (rings == 0) {
        host_.Waiting("");
        call_.emplace();
        call_->Record.Started = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now());
        call_->Record.Line = settings_.Line;
        call_->FirstRingTick = rtl::GetTickCount();
      }
      ++rings;
      call_->Record.Rings = rings;
      host_.Tell(rtl::Format("ring %d of %d", rings, settings_.Rings));
    }
    // A settling wait that no line and no ring ended: the burst is over.
    const bool quiet = waited && seen == 0 && code == modem::mrStopped && !callerIdCame_;
    bool settledNow = false;
    if (callerIdCame_) {
      fresh = true;
      callerIdCame_ = false;
    } else if (fresh && quiet) {
      fresh = false;
      complete = settledNow = true;
    }
    // Caller ID before the first ring (some lines send it so) waits for the ring.
    if (rings == 0) continue;
    if (!decision_ && (complete || (!fresh && rings >= settings_.Rings))) Decide();
    if (decision_) {
      if (decision_->Action == TCallAction::HangUp) return true;
      if (Answers(decision_->Action) && rings >= settings_.Rings) return true;
    }
    if (quiet && !fresh && !settledNow) {
      host_.Tell(decision_ && !Answers(decision_->Action)
                     ? "a call rang without an answer: " + DecisionText(call_->Record)
                     : "the caller gave up");
      LogCall();
      rings = 0;
      complete = false;
      decision_.reset();
      host_.Waiting("waiting for a call");
    }
  }
}

void TAnsweringMachine::Decide() {
  // The caller ID that came with the rings is this call's from now on.
  call_->CallerId = ringing_;
  ringing_ = {};
  const modem::TCallerId& caller = call_->CallerId;
  decision_ = calls::Decide(caller, book_->Lists(), settings_.Rules);
  TCallRecord& record = call_->Record;
  record.Number = caller.NumberText();
  record.Name = caller.NameText();
  record.Class = decision_->Class;
  record.Matched = decision_->Matched;
  record.Action = decision_->Action;
}

bool TAnsweringMachine::GoOn() const { return !callerGone_ && !host_.StopRequested() && !host_.ModemLost(); }

void TAnsweringMachine::TakeCall(int32_t Number) {
  TVoiceModem& modem = host_.Modem();
  const modem::TModemProfile& profile = *modem.Profile();
  const std::string call = rtl::Format("call %d", Number);
  TCallRecord& record = call_->Record;
  inCall_ = true;
  callerGone_ = false;
  host_.SetOffHook(true);
  if (host_.Check(call, modem.AnswerPhone(), TExpect::AnswerOk)) {
    record.Answered = true;
    book_->Begin(record);
    host_.Tell(call + ": answered");
    if (!call_->CallerId.Empty())
      host_.Tell(call + ": from " + rtl::EscapedText(record.Number) +
                 (record.Name.empty() ? "" : ", " + rtl::EscapedText(record.Name)));
    host_.Tell(call + ": " + DecisionText(record));
    switch (record.Action) {
      case TCallAction::Ring:
      case TCallAction::HangUp:
        break;
      case TCallAction::Greeting: {
        const bool blocked = record.Class == TCallClass::Blocked && !settings_.BlockedGreeting.empty();
        host_.Check(call, host_.Play("greeting", blocked ? settings_.BlockedGreeting : settings_.Greeting),
                    TExpect::ZeroOrStopped);
        break;
      }
      case TCallAction::Screen:
      case TCallAction::Voicemail:
        if (record.Action == TCallAction::Screen && !CallerPassesScreen(call)) break;
        if (host_.Check(call, host_.Play("greeting", settings_.Greeting), TExpect::ZeroOrStopped) && GoOn() &&
            host_.Check(call, modem.Beep(profile.BeepFrequency, profile.BeepLength), TExpect::Zero) && GoOn())
          Record(call);
        break;
    }
  }
  if (callerGone_) host_.Tell(call + ": the caller hung up");
  inCall_ = false;
  // A stopped run hangs up on its way out.
  if (!host_.ModemLost() && !host_.StopRequested()) broken_ = !EndCall();
  host_.Tell(call + ": ended");
  LogCall();
}

bool TAnsweringMachine::CallerPassesScreen(const std::string& Call) {
  TVoiceModem& modem = host_.Modem();
  TCallRecord& record = call_->Record;
  const auto passed = [&] { return record.Digits.find(settings_.Rules.ScreenDigit) != std::string::npos; };
  if (!host_.Check(Call, host_.Play("screen prompt", settings_.ScreenPrompt), TExpect::ZeroOrStopped))
    return false;
  const uint32_t start = rtl::GetTickCount();
  const uint32_t limit = static_cast<uint32_t>(settings_.Rules.ScreenSeconds) * 1000;
  // Any event ends a wait: other digits wait on for the rest of the time.
  while (!passed() && GoOn() && rtl::TicksSince(start) < limit) {
    if (modem.Wait(limit - rtl::TicksSince(start)) == modem::mrFailed) break;
    host_.TakePendingEvents();
  }
  if (passed()) {
    host_.Tell(Call + ": the caller passed the screen");
    return true;
  }
  host_.Tell(Call + ": the caller did not pass the screen");
  return false;
}

void TAnsweringMachine::Record(const std::string& Call) {
  TCallRecord& record = call_->Record;
  std::string why;
  std::optional<TMessageFile> file =
      ReserveMessageFile(settings_.Messages, settings_.Keep, rtl::Now(), call_->CallerId.Number, why);
  if (!file) {
    host_.ReportFailure(Call, "no file for the message: " + why);
    return;
  }
  // The row names the file before the first byte, so no message file is ever without its row.
  record.MessageFile = file->Path;
  book_->Update(record);
  const std::optional<TRecording> recording = host_.Record("message", file->Path, std::move(file->Fd));
  host_.TakePendingEvents();
  std::error_code error;
  if (!recording || recording->Bytes == 0) {
    std::filesystem::remove(file->Path, error);
    record.MessageFile.clear();
    host_.Tell(Call + ": no message");
    return;
  }
  // Kept whatever way the recording ended.
  host_.Tell(Call + ": message " + file->Path + ": " + host_.RecordingText(*recording));
  record.MessageMs = recording->Ms;
  RunOnMessage();
}

bool TAnsweringMachine::EndCall() {
  TVoiceModem& modem = host_.Modem();
  if (modem.HangUp() == modem::mrOk) host_.SetOffHook(false);
  if (!host_.OffHook() && modem.RestoreVoiceMode() == modem::mrOk) return true;
  // Whatever the modem still says belongs to the call that went wrong.
  modem.Flush();
  host_.TakePendingEvents();
  // A modem that is gone is not broken here: Serve ends with its own report.
  if (host_.ModemLost()) return true;
  host_.Warn(std::string(kName) + ": initialising the modem again");
  return Prepare();
}

void TAnsweringMachine::SeeEvent(int32_t Event, const modem::TEventData& Data, int32_t& Result) {
  TVoiceModem& modem = host_.Modem();
  if (!inCall_) {
    if (Event == modem::evRing) ++ringEvents_;
    return;
  }
  if (Event == modem::evDTMF) call_->Record.Digits += Data[0];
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
  const std::optional<std::string> line = callerIdLines_.Feed(C);
  if (!line) return;
  // Caller ID during a call, or while it ends, is the next call's.
  modem::ReadCallerIdLine(*line, ringing_);
  host_.Tell("caller: " + rtl::EscapedText(*line));
  if (!inCall_) {
    callerIdCame_ = true;
    // A decision may wait for it: the wait ends, and the next one lets the rest of the burst come.
    if (host_.Modem().State() == modem::stWaiting) host_.Modem().Stop();
  }
}

void TAnsweringMachine::LogCall() {
  if (!call_) return;
  TCallRecord& record = call_->Record;
  if (!decision_) {
    // The caller gave up before the call was decided: it is decided now, for the log.
    Decide();
  }
  record.DurationMs = static_cast<int32_t>(rtl::TicksSince(call_->FirstRingTick));
  book_->Complete(record);
  call_.reset();
}

void TAnsweringMachine::RunOnMessage() {
  if (settings_.OnMessage.empty()) return;
  const TCallRecord& record = call_->Record;
  std::string why;
  if (!RunProgram(settings_.OnMessage, {record.MessageFile, record.Number, record.Name},
                  {{"MESSAGE_FILE", record.MessageFile},
                   {"CALLER_NUMBER", record.Number},
                   {"CALLER_NAME", record.Name}},
                  why))
    host_.Warn(std::string(kName) + ": --on-message " + settings_.OnMessage + ": " + why);
}

}  // namespace calls
