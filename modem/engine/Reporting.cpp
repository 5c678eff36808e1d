// TVoiceModem: debug messages, progress, yields, guarded handlers and port errors.
#include "modem/engine/VoiceModem.h"

#include <algorithm>
#include <utility>

#include "modem/engine/EngineTexts.h"
#include "modem/engine/VoiceModemPrivate.h"
#include "modem/support/ModemLogFile.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/EscapedText.h"

namespace modem {

bool TVoiceModem::DebugMsgWanted(int32_t Level) {
  if (Level > DebugLevel) return false;
  if (OnDebugMsg && !IsDestroying()) return true;
  if (!d_->LogFile) return false;
  const TModemProfile* profile = Profile();
  return profile && profile->ModemLogging;
}

void TVoiceModem::DebugMsg(int32_t Level, const std::string& S) {
  if (Level > DebugLevel) {
    Yield();
    return;
  }
  if (d_->LogFile) {
    const TModemProfile* profile = Profile();
    // Messages carry the modem's answers: escaped, a line from outside cannot forge log lines or
    // drive the terminal of whoever reads the log.
    if (profile && profile->ModemLogging) d_->LogFile->WriteLine(rtl::EscapedText(S));
  }
  if (!IsDestroying() && OnDebugMsg) {
    const TMessageEvent handler = OnDebugMsg;
    try {
      handler(this, Level, S);
    } catch (...) {
      // A failing message handler could only be reported through itself.
    }
  }
  Yield();
}

void TVoiceModem::DebugMsgFmt(int32_t Level, std::string_view Fmt, std::span<const rtl::FormatArg> Args) {
  if (!DebugMsgWanted(Level)) {
    Yield();
    return;
  }
  try {
    DebugMsg(Level, rtl::VFormat(Fmt, Args));
  } catch (...) {
    // A message whose arguments do not fit its format is dropped.
  }
}

void TVoiceModem::Progress(int32_t Done) {
  CallGuarded(texts::kProgressPrefix, OnProgress, Done);
  Yield();
}

// Called twice for every byte recorded: with nothing to do it only tests.
void TVoiceModem::Yield() {
  if (!d_->PendingAny.load(std::memory_order_relaxed) && !d_->Woken.load(std::memory_order_relaxed) &&
      (d_->Yielding || !OnYield))
    return;
  YieldNow();
}

void TVoiceModem::YieldNow() {
  const bool own = OnOwnThread();
  if (d_->PendingAny.load() && own) ReportPendingPortErrors();
  // The report of a failing handler ends with a Yield of its own: that one must not call it again.
  if (d_->Yielding) return;
  d_->Yielding = true;
  struct TReset {
    bool& Flag;
    ~TReset() { Flag = false; }
  } reset{d_->Yielding};
  // A Wake from another thread (or a signal handler) is answered on the owning thread.
  if (own && d_->Woken.exchange(false)) {
    d_->Wake.Reset();
    CallGuarded(texts::kWakePrefix, d_->OnWake);
  }
  CallGuarded(texts::kYieldPrefix, OnYield);
}

void TVoiceModem::SetOnWake(TNotifyEvent Handler) { d_->OnWake = std::move(Handler); }

void TVoiceModem::Wake() {
  d_->Woken.store(true);
  d_->Wake.Set();
}

void TVoiceModem::AwaitModem(int32_t TimeoutMs, bool ForRoom) {
  int32_t timeout = TimeoutMs;
  // An application with a yield handler still gets its turn as often as the profile says.
  if (OnYield) {
    const int32_t turn = std::max(Profile()->PortReadDelay, 0);
    if (timeout < 0 || timeout > turn) timeout = turn;
  }
  // Queued events are the caller's to handle first (a ring kept by a command exchange).
  if (!d_->Woken.load() && d_->Ring.Count() == 0) Port()->WaitForLine(ForRoom, &d_->Wake, timeout);
  Yield();
}

void TVoiceModem::ReportHandlerFailure(std::string_view Prefix, const char* Message) {
  DebugMsg(4, std::string(Prefix) + Message);
}

void TVoiceModem::PortError(classes::TObject*, int32_t ErrorCode) {
  if (OnOwnThread()) {
    DebugMsgFmt(4, texts::kPortErrorDetected, ErrorCode);
    QueueEvent(std::make_unique<TModemEvent>(evPortError));
    return;
  }
  // A worker thread may not run the application's handlers nor touch LastError: it queues the event
  // and leaves the report to the owning thread.
  auto event = std::make_unique<TModemEvent>(evPortError);
  std::lock_guard lock(d_->ProducerLock);
  // Marked before the event shows in the ring: whoever sees the event also finds its report pending
  // (the report itself waits for this lock).
  d_->PendingAny.store(true);
  int32_t position = 0;
  const bool queued = d_->Ring.Put(event, position) == TEventRing::TPutResult::Queued;
  if (d_->PendingCount < static_cast<int32_t>(d_->Pending.size()))
    d_->Pending[static_cast<size_t>(d_->PendingCount++)] = {ErrorCode, queued, position};
}

void TVoiceModem::ReportPendingPortErrors() {
  std::array<TPendingPortError, std::tuple_size_v<decltype(d_->Pending)>> reports;
  int32_t count = 0;
  {
    std::lock_guard lock(d_->ProducerLock);
    reports = d_->Pending;
    count = d_->PendingCount;
    d_->PendingCount = 0;
    d_->PendingAny.store(false);
  }
  for (int32_t i = 0; i < count; ++i) {
    const TPendingPortError& report = reports[static_cast<size_t>(i)];
    DebugMsgFmt(4, texts::kPortErrorDetected, report.ErrorCode);
    if (report.Queued)
      ReportQueued(evPortError, report.Position);
    else
      ReportQueueFull();
  }
}

}  // namespace modem
