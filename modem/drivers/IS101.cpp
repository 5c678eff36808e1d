/*
 * Sends the IS-101 commands for call control, mode switches and tones, and turns the modem's
 * answers into result codes. The constructor fills the command and answer strings, which the
 * operations read at each call, so a changed string takes effect on the next one. Simple
 * operations go through FirstAnswerTo or AnyAnswerTo; Beep and PlayDTMF send first, let the tones
 * play and then collect the answer with an empty command. Stop requests are flags in the private
 * state, read through the accessors here.
 */
#include "modem/drivers/IS101.h"
#include "modem/drivers/IS101Private.h"

#include <memory>

#include "modem/drivers/DriverTexts.h"
#include "modem/drivers/TimeLimit.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/CommPort.h"
#include "modem/support/ControlBytes.h"
#include "modem/support/ModemProfile.h"
#include "platform/classes/Properties.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Ticks.h"

namespace modem {
namespace {

constexpr uint32_t kDtmfToneMs = 500;  // the playing time of one DTMF digit

}  // namespace

bool TIS101::FirstAnswerOr(int32_t Result, std::string_view Failure, int32_t Level) {
  if (FirstAnswer(Result)) return true;
  DebugMsg(Level, std::string(Failure));
  return false;
}

// The && matters: CheckModem runs first, so Modem() is not dereferenced when there is no modem to
// talk to.
bool TIS101::FirstAnswerTo(std::string_view Operation, const std::string& Cmd, const std::string& Answers) {
  return CheckModem(Operation, Report::Yes) && FirstAnswer(Modem()->Command(Cmd, Answers));
}

// AnyAnswer tests only the acUser bit, whereas FirstAnswer needs the result to equal acUser, so
// later alternatives in Answers also count as success here.
bool TIS101::AnyAnswerTo(std::string_view Operation, const std::string& Cmd, const std::string& Answers) {
  return CheckModem(Operation, Report::Yes) && AnyAnswer(Modem()->Command(Cmd, Answers));
}

const classes::TClassInfo& TIS101::StaticClassInfo() {
  static const classes::TClassInfo info{
      .Name = "TIS101", .Parent = &TNoModem::StaticClassInfo(), .Create = classes::props::Creator<TIS101>};
  return info;
}

TIS101::TIS101(classes::TComponent* AOwner) : TNoModem(AOwner), d_(std::make_unique<TPrivate>()) {
  PickPhoneCmd = "AT+VLS=2A";
  PickPhoneAnsw = "OK";
  HangUpCmd = "ATH0";
  HangUpAnsw = "OK";
  // The placeholders are the frequency and the length in BeepTimeUnit steps: Beep(1000, 500) with
  // a unit of 10 sends AT+VTS=[1000,0,50].
  BeepCmd = "AT+VTS=[%d,0,%d]";
  BeepAnsw = "OK";
  BeepTimeUnit = 10;
  HardFlowCmd = "AT+FLO=2";
  HardFlowAnsw = "OK";
  SoftFlowCmd = "AT+FLO=1";
  SoftFlowAnsw = "OK";
  StartPlayCmd = "AT+VTX";
  StartPlayAnsw = "CONNECT";
  // CAN makes the modem drop the voice data it still holds; StopPlayCmd lacks it, so there the
  // buffered sound plays out.
  IntrPlayCmd = {DLE, CAN, DLE, ETX};
  IntrPlayAnsw = "OK";
  StopPlayCmd = {DLE, ETX};
  StopPlayAnsw = "OK";
  StartRecCmd = "AT+VRX";
  StartRecAnsw = "CONNECT";
  StopRecCmd = {DLE, '!'};
  StopRecAnsw = "OK";
  SwitchModeCmd = "AT+FCLASS=%s";
  SwitchModeAnsw = "OK";
  VoiceModeOnCmd = "AT+FCLASS=8";
  VoiceModeOnAnsw = "OK";
  VoiceModeOffCmd = "AT+FCLASS=0";
  VoiceModeOffAnsw = "OK";
  PlayDTMFCmd = "AT+VTS=%s";
  PlayDTMFExtra = ",%s";
  PlayDTMFAnsw = "OK";
}

TIS101::~TIS101() = default;

bool TIS101::DialStopped() const { return d_->DialStopped; }
bool TIS101::PlayStopped() const { return d_->PlayStopped; }
bool TIS101::RecordStopped() const { return d_->RecordStopped; }
bool TIS101::WaitStopped() const { return d_->WaitStopped; }

std::string TIS101::ClassDescription() { return std::string(texts::kIS101Description); }
std::string TIS101::ClassShortName() { return std::string(texts::kIS101ShortName); }

int32_t TIS101::QueueEvent(TVoiceModem& Modem, int32_t Event) {
  return Modem.QueueEvent(std::make_unique<TModemEvent>(Event));
}

// The cast to unsigned char keeps bytes from 0x80 up out of the range below 0x20 where char is
// signed, so they are accepted. An empty argument passes too.
bool TIS101::RefuseControlChars(TVoiceModem& Modem, std::string_view Operation, std::string_view Argument) {
  for (const char c : Argument)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      DebugMsgFmt(4, texts::kControlCharRefused, Operation);
      Modem.LastError = leFormat;
      return true;
    }
  return false;
}

// Returns acOk or acError, not the mrOk or mrFailed of the other operations here.
int32_t TIS101::AnswerPhone() {
  return FirstAnswerTo("AnswerPhone", PickPhoneCmd, PickPhoneAnsw) ? acOk : acError;
}

int32_t TIS101::HangUp() { return FirstAnswerTo("HangUp", HangUpCmd, HangUpAnsw) ? mrOk : mrFailed; }

int32_t TIS101::VoiceModeOn() {
  return AnyAnswerTo("VoiceModeOn", VoiceModeOnCmd, VoiceModeOnAnsw) ? mrOk : mrFailed;
}

int32_t TIS101::VoiceModeOff() {
  return AnyAnswerTo("VoiceModeOff", VoiceModeOffCmd, VoiceModeOffAnsw) ? mrOk : mrFailed;
}

// Checks the modem itself before VoiceModeOn does, so that a missing one is reported under this
// operation's name.
int32_t TIS101::RestoreVoiceMode() {
  if (!CheckModem("RestoreVoiceMode", Report::Yes)) return mrFailed;
  return VoiceModeOn();
}

int32_t TIS101::SwitchToDataFax(const std::string& Mode) {
  if (!CheckModem("SwitchToDataFax", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  // The mode goes into a command line: a line end in it would start a command of its own.
  if (RefuseControlChars(modem, "SwitchToDataFax", Mode)) return mrFailed;
  if (!AnyAnswer(modem.CommandFmt(SwitchModeCmd, SwitchModeAnsw, Mode))) return mrFailed;
  // The mode switch alone is not enough: a plain AT must also be answered with OK before the
  // switch counts as done.
  return FirstAnswer(modem.Command("AT", "OK")) ? mrOk : mrFailed;
}

int32_t TIS101::Beep(int32_t Frequency, int32_t Length) {
  if (!CheckModem("Beep", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  // A unit of 0 would divide by zero; such a command string takes the length in milliseconds.
  const int32_t units = BeepTimeUnit != 0 ? Length / BeepTimeUnit : Length;
  // The empty answer list makes this a send only, with mrOk as success; the answer is collected
  // after the tone.
  if (modem.CommandFmt(BeepCmd, "", Frequency, units) != mrOk) return mrFailed;
  // The tone plays for Length ms; the modem answers when it is done.
  const TTimeLimit tone(Length > 0 ? static_cast<uint32_t>(Length) : 0u);
  while (!tone.Reached() && !modem.Port()->InputPending()) modem.AwaitModem(tone.RemainingMs());
  return FirstAnswer(modem.Command("", BeepAnsw)) ? mrOk : mrFailed;
}

int32_t TIS101::PlayDTMF(const std::string& Digits) {
  if (!CheckModem("PlayDTMF", Report::Yes)) return mrFailed;
  if (Digits.empty()) return mrFailed;
  TVoiceModem& modem = *Modem();
  std::string command;
  try {
    command = rtl::Format(PlayDTMFCmd, Digits[0]);
    // The command so far becomes part of the next format, so each pass must use up exactly one
    // digit: "12#" grows from AT+VTS=1 to AT+VTS=1,2 and then AT+VTS=1,2,#.
    for (size_t i = 1; i < Digits.size(); ++i) command = rtl::Format(command + PlayDTMFExtra, Digits[i]);
  } catch (const rtl::Exception&) {
    DebugMsg(4, std::string(texts::kInvalidDtmfFormat));
    modem.LastError = leFormat;
    return mrFailed;
  }
  if (modem.Command(command, "") != mrOk) return mrFailed;
  // Lets the tones play before the answer is awaited, 1500 ms for three digits. The thread is
  // blocked meanwhile, without the early exit that Beep has.
  rtl::Sleep(kDtmfToneMs * static_cast<uint32_t>(Digits.size()));
  return AnyAnswer(modem.Command("", PlayDTMFAnsw)) ? mrOk : mrFailed;
}

int32_t TIS101::HandleEvent(int32_t, TEventData&) { return mrNotHandled; }

// Accepts whatever is asked and leaves the three references unchanged; nothing is sent to the
// modem, and SetDevice does the same.
int32_t TIS101::SetCompression(int32_t&, int32_t&, int32_t&) { return mrOk; }

int32_t TIS101::SetDevice(int32_t) { return mrOk; }

// Succeeds even when no dialling is in progress.
int32_t TIS101::StopDialing() {
  d_->DialStopped = true;
  return mrOk;
}

int32_t TIS101::StopWaiting() {
  d_->WaitStopped = true;
  return mrOk;
}

}  // namespace modem
