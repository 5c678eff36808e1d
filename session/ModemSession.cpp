#include "session/ModemSession.h"

#include <algorithm>

#include "modem/drivers/NoModem.h"
#include "platform/rtl/EscapedText.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"

namespace session {
namespace {

using modem::TVoiceModem;

// How an event shows: "DTMF 5", "busy", "$2033" for a code outside the engine's set.
std::string EventText(int32_t Event, const modem::TEventData& Data) {
  const std::string_view name = modem::EventName(Event);
  if (name.empty()) return rtl::Format("$%0.4x", Event);
  if (Event == modem::evDTMF) return std::string(name) + " " + std::string(1, Data[0]);
  return std::string(name);
}

}  // namespace

TModemSession::TModemSession(const TSessionOptions& Options, TConsole& Console)
    : options_(Options),
      console_(Console),
      root_(classes::MakeOwned<classes::TComponent>(nullptr)),
      modem_(new TVoiceModem(root_.get())),  // owned by root_
      stop_(*modem_),
      progress_(Console, *modem_) {
  modem_->OnDebugMsg = [this](classes::TObject*, int32_t Level, const std::string& Text) {
    ShowDebugMessage(Level, Text);
  };
  modem_->OnEvent = [this](classes::TObject*, int32_t Event, modem::TEventData& Data, int32_t& Result) {
    ShowEvent(Event, Data, Result);
  };
  modem_->OnProgress = [this](classes::TObject*, int32_t Done) { progress_.Show(Done); };
  // No yield handler: the engine's waits then sleep until the modem says something, and an interrupt
  // wakes them (WakeOnInterrupt) to be answered here.
  modem_->SetOnWake([this](classes::TObject*) { stop_.Answer(); });
  WakeOnInterrupt(modem_);
  // Detail (level 5) is formatted only for someone who reads it: -vv or the debug log.
  modem_->DebugLevel = Options.Verbosity >= 2 || !Options.LogFile.empty() ? 5 : 4;
  modem_->OnReadString = [this](classes::TObject*, const std::string& Line) {
    // The echo of a command is no answer.
    if (!Line.empty() && !rtl::SameText(Line.substr(0, 2), "AT")) lastAnswer_ = rtl::EscapedText(Line);
  };
}

TModemSession::~TModemSession() {
  WakeOnInterrupt(nullptr);
  console_.EndStatus();
  modem_->Close();
}

bool TModemSession::HasDriver() { return modem_->CheckDriver("", modem::Report::No); }

// The null driver serves a plain serial port, without a modem to recover.
bool TModemSession::DrivesModem() {
  return HasDriver() && modem_->Driver()->ShortName() != modem::TNoModem::ClassShortName();
}

bool TModemSession::SettingGiven(std::string_view Name) const {
  return std::any_of(options_.Settings.begin(), options_.Settings.end(),
                     [Name](const auto& Setting) { return rtl::SameText(Setting.first, Name); });
}

void TModemSession::TakePendingEvents() {
  if (modem_->QueuedEventCount() == 0) return;
  const int32_t lastError = modem_->LastError;
  modem_->ProcessEvents();
  modem_->LastError = lastError;
}

void TModemSession::ShowEvent(int32_t Event, const modem::TEventData& Data, int32_t& Result) {
  // The stop request of an interrupt is this program's own: the run's last line says it.
  if (!(Event == modem::evStopRequest && stop_.Queued())) {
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

}  // namespace session
