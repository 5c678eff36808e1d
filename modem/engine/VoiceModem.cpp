// TVoiceModem: construction, the links and their life cycle, the state, the driver check.
#include "modem/engine/VoiceModem.h"
#include "modem/engine/InlineDataPath.h"
#include "modem/engine/VoiceModemPrivate.h"

#include "modem/drivers/DriverRegistry.h"
#include "modem/drivers/ModemDriver.h"
#include "modem/drivers/ModemDriverPrivate.h"
#include "modem/drivers/ModemIdentity.h"
#include "modem/engine/EngineTexts.h"
#include "modem/support/CommPort.h"
#include "modem/support/ModemLogFile.h"
#include "modem/support/ModemProfile.h"
#include "platform/classes/Properties.h"

namespace modem {

// Publishes the voice modem's properties and manages the life of its five links and of its state.
// Driver, Port and Profile create their part on first read; a setter stores the new link first,
// then detaches the previous part and frees it if this component owns it, and Notification clears
// links whose part is going. Open joins the port's line errors to PortError through a shared sink,
// which Close, a port change and the tear-down empty under its lock. SetState announces a change
// while still holding the state lock. CheckDriver turns a missing driver into a report and
// LastError.
const classes::TClassInfo& TVoiceModem::StaticClassInfo() {
  using M = TVoiceModem;
  using classes::TComponent;
  using classes::TPersistent;
  const auto link = [](std::string_view Name, classes::TComponent* (*Get)(const M&),
                       void (*Set)(M&, classes::TComponent*)) {
    return classes::TPropInfo{
        .Name = Name,
        .Kind = classes::TPropKind::Component,
        .GetComponent = [Get](const TPersistent& Instance) { return Get(static_cast<const M&>(Instance)); },
        .SetComponent = [Set](TPersistent& Instance,
                              TComponent* Component) { Set(static_cast<M&>(Instance), Component); }};
  };
  // The getters read the link fields directly instead of calling Driver(), Port() or Profile(), so
  // inspecting the properties creates no part. A component of the wrong class becomes null in the
  // setter's dynamic_cast, which clears the link.
  static const classes::TPropInfo props[] = {
      link(
          "Driver", [](const M& Modem) -> TComponent* { return Modem.d_->Driver; },
          [](M& Modem, TComponent* Component) { Modem.SetDriver(dynamic_cast<TModemDriver*>(Component)); }),
      link(
          "LogFile", [](const M& Modem) -> TComponent* { return Modem.d_->LogFile; },
          [](M& Modem, TComponent* Component) { Modem.SetLogFile(dynamic_cast<TModemLogFile*>(Component)); }),
      link(
          "Port", [](const M& Modem) -> TComponent* { return Modem.d_->Port; },
          [](M& Modem, TComponent* Component) { Modem.SetPort(dynamic_cast<TModemPort*>(Component)); }),
      link(
          "Profile", [](const M& Modem) -> TComponent* { return Modem.d_->Profile; },
          [](M& Modem, TComponent* Component) { Modem.SetProfile(dynamic_cast<TModemProfile*>(Component)); }),
      link(
          "TraceFile", [](const M& Modem) -> TComponent* { return Modem.d_->TraceFile; },
          [](M& Modem, TComponent* Component) {
            Modem.SetTraceFile(dynamic_cast<TModemLogFile*>(Component));
          }),
      classes::props::Event("OnChangeState", &M::OnChangeState),
      classes::props::Event("OnEvent", &M::OnEvent),
      classes::props::Event("OnFlushChar", &M::OnFlushChar),
      classes::props::Event("OnFlushString", &M::OnFlushString),
      classes::props::Event("OnDebugMsg", &M::OnDebugMsg),
      classes::props::Event("OnProgress", &M::OnProgress),
      classes::props::Event("OnRead", &M::OnRead),
      classes::props::Event("OnReadChar", &M::OnReadChar),
      classes::props::Event("OnReadString", &M::OnReadString),
      classes::props::Event("OnTrace", &M::OnTrace),
      classes::props::Event("OnWrite", &M::OnWrite),
      classes::props::Event("OnWriteChar", &M::OnWriteChar),
      classes::props::Event("OnWriteString", &M::OnWriteString),
      classes::props::Event("OnYield", &M::OnYield),
  };
  static const classes::TClassInfo info{.Name = "TVoiceModem",
                                        .Parent = &TComponent::StaticClassInfo(),
                                        .Properties = props,
                                        .Create = classes::props::Creator<TVoiceModem>};
  return info;
}

TVoiceModem::TVoiceModem(classes::TComponent* AOwner)
    : TComponent(AOwner), d_(std::make_unique<TPrivate>()) {}

// The owned parts go with the component (TComponent's tear-down); the ring's events with the ring.
TVoiceModem::~TVoiceModem() { DisconnectPortErrors(); }

// A port of another owner must stop calling PortError before any part of this component goes.
void TVoiceModem::Destroying() {
  DisconnectPortErrors();
  TComponent::Destroying();
}

// Links.

TModemDriver* TVoiceModem::Driver() {
  // An existing link is returned even in design mode or during destruction; only creation is
  // barred then. Past this test Profile() cannot return null, since CreateProfile refuses in just
  // those two cases.
  if (d_->Driver || IsDesigning() || IsDestroying()) return d_->Driver;
  TModemDriver* driver = nullptr;
  if (IsAutoModemName(Profile()->ModemName)) {
    // The modem is asked once its port is open; the exchange itself runs without a driver.
    if (d_->Identifying || !d_->Port || !d_->Port->IsOpen()) return nullptr;
    // While this is set, a nested Driver() call made during the exchange gets null instead of
    // starting a second identification.
    d_->Identifying = true;
    const TModemIdentity identity = IdentifyModem(*this);
    d_->Identifying = false;
    if (d_->Driver) return d_->Driver;  // linked by a handler meanwhile
    driver = CreateIdentifiedDriver(identity, this);
  } else {
    const TModemDriverClass* driverClass = nullptr;
    if (!FindModemDriver(Profile()->ModemName, driverClass)) return nullptr;
    driver = driverClass->Create(this);
  }
  d_->Driver = driver;
  // The driver's setter comes back to SetDriver, which finds the link already set.
  driver->SetModem(this);
  driver->SetProfile(Profile());
  return driver;
}

void TVoiceModem::SetDriver(TModemDriver* Value) {
  // Besides saving work, this ends the recursion when a driver's own setter calls back here with
  // the link already stored.
  if (Value == d_->Driver) return;
  TModemDriver* previous = d_->Driver;
  d_->Driver = Value;
  if (Value) {
    // A driver taken from another voice modem leaves that one without a driver.
    if (Value->d_->Modem && Value->d_->Modem != this) {
      // The field is cleared directly, because the other modem's SetDriver(nullptr) would free the
      // driver if that modem owned it, while it is being taken over here. The clearing must
      // precede Unwatch, which keeps watching a part that is still linked.
      Value->d_->Modem->d_->Driver = nullptr;
      Value->d_->Modem->Unwatch(Value);
    }
    Value->d_->Modem = this;
    Watch(Value);
  }
  if (previous) {
    previous->d_->Modem = nullptr;
    Unwatch(previous);
    // By now the link holds the new value, so the removal notice of the old driver matches nothing
    // in Notification and the new link survives. A driver of another owner is only detached.
    if (previous->Owner() == this) previous->Free();
  }
}

TModemPort* TVoiceModem::Port() { return InlineDataPath::Port(*this); }

TModemProfile* TVoiceModem::Profile() { return d_->Profile ? d_->Profile : CreateProfile(); }

TModemLogFile* TVoiceModem::LogFile() const { return d_->LogFile; }

TModemLogFile* TVoiceModem::TraceFile() const { return d_->TraceFile; }

bool TVoiceModem::OnOwnThread() const { return std::this_thread::get_id() == d_->Thread; }

TModemPort* TVoiceModem::CreatePort() {
  if (IsDesigning() || IsDestroying()) return nullptr;
  d_->Port = new TModemPort(this);
  // If there is no profile yet, Profile() creates one, and CreateProfile already hands it to this
  // port because the link was set a line earlier; this call then repeats the same value. With an
  // existing profile, this is the only hand-over.
  d_->Port->SetProfile(Profile());
  return d_->Port;
}

void TVoiceModem::SetPort(TModemPort* Value) {
  if (Value == d_->Port) return;
  TModemPort* previous = d_->Port;
  d_->Port = Value;
  Watch(Value);
  if (previous) {
    // The sink still belongs to the previous port, so it is emptied before that port can be freed.
    // The new port gets its own sink at the next Open.
    DisconnectPortErrors();
    Unwatch(previous);
    if (previous->Owner() == this) previous->Free();
  }
}

TModemProfile* TVoiceModem::CreateProfile() {
  if (IsDesigning() || IsDestroying()) return nullptr;
  d_->Profile = new TModemProfile(this);
  // Only parts without a profile receive the new one; a port or driver that was given its own
  // keeps it.
  if (d_->Port && !d_->Port->Profile()) d_->Port->SetProfile(d_->Profile);
  if (d_->Driver && !d_->Driver->Profile()) d_->Driver->SetProfile(d_->Profile);
  return d_->Profile;
}

void TVoiceModem::SetProfile(TModemProfile* Value) {
  if (Value == d_->Profile) return;
  TModemProfile* previous = d_->Profile;
  d_->Profile = Value;
  Watch(Value);
  if (previous) {
    Unwatch(previous);
    if (previous->Owner() == this) previous->Free();
  }
}

void TVoiceModem::SetLogFile(TModemLogFile* Value) {
  if (Value == d_->LogFile) return;
  TModemLogFile* previous = d_->LogFile;
  if (previous) previous->Close();  // it opens itself again on its next line
  d_->LogFile = Value;
  Watch(Value);
  // No Free follows here, whoever owns the file. Unwatch comes after the link has changed, as its
  // test reads the current links.
  Unwatch(previous);
}

void TVoiceModem::SetTraceFile(TModemLogFile* Value) {
  if (Value == d_->TraceFile) return;
  TModemLogFile* previous = d_->TraceFile;
  if (previous) previous->Close();
  d_->TraceFile = Value;
  Watch(Value);
  Unwatch(previous);
}

void TVoiceModem::Watch(classes::TComponent* Part) {
  if (Part && Part->Owner() != this) FreeNotification(Part);
}

void TVoiceModem::Unwatch(classes::TComponent* Part) {
  if (!Part) return;
  // One component may fill two links. If the same file is both LogFile and TraceFile,
  // SetLogFile(nullptr) still finds it in TraceFile and the notification stays. Callers must
  // therefore change their link before calling.
  const bool stillLinked = Part == d_->Port || Part == d_->Driver || Part == d_->Profile ||
                           Part == d_->LogFile || Part == d_->TraceFile;
  if (!stillLinked) RemoveFreeNotification(Part);
}

void TVoiceModem::Notification(classes::TComponent* AComponent, classes::TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != classes::TOperation::opRemove || !AComponent) return;
  // The tests are independent rather than an else chain, so a file linked as both log and trace
  // loses both links in one notice. Nothing is freed here, as the component is already on its way
  // out.
  if (AComponent == d_->Port) {
    DisconnectPortErrors();
    d_->Port = nullptr;
  }
  if (AComponent == d_->Driver) d_->Driver = nullptr;
  if (AComponent == d_->Profile) d_->Profile = nullptr;
  if (AComponent == d_->LogFile) d_->LogFile = nullptr;
  if (AComponent == d_->TraceFile) d_->TraceFile = nullptr;
}

// The port.

int32_t TVoiceModem::Open() {
  TModemPort* port = Port();
  // The port's handler may only change while its workers do not run.
  port->Close();
  ConnectPortErrors(port);
  if (!port->Open()) {
    DebugMsgFmt(4, texts::kPortOpenFailed, port->LastOpenError());
    return mrFailed;
  }
  return mrOk;
}

void TVoiceModem::Close() {
  // Reads the field instead of Port(), so closing a modem that has no port does not create one.
  if (!d_->Port) return;
  // The sink is emptied only after the port has closed, so a line error raised during closing
  // still finds this component.
  d_->Port->Close();
  DisconnectPortErrors();
}

// The port's handler stays in place while its workers may run; what it reaches is the sink, which a
// voice modem that goes or changes its port empties under the sink's lock.
struct TVoiceModem::TPortErrorSink {
  explicit TPortErrorSink(TVoiceModem* AModem) : Modem(AModem) {}
  std::mutex Lock;
  TVoiceModem* Modem;
};

void TVoiceModem::ConnectPortErrors(TModemPort* APort) {
  DisconnectPortErrors();
  // The handler holds its own reference to the sink. A call that comes after this component has
  // dropped its reference still locks a living mutex, finds Modem null and does nothing.
  d_->PortErrorSink = std::make_shared<TPortErrorSink>(this);
  APort->OnLineError = [sink = d_->PortErrorSink, APort](int32_t ErrorCode) {
    // Held for the whole PortError call, so DisconnectPortErrors cannot return while a report is
    // running on another thread. The mutex is not re-entrant: PortError must not lead back to
    // DisconnectPortErrors on the same thread.
    std::lock_guard lock(sink->Lock);
    if (sink->Modem) sink->Modem->PortError(APort, ErrorCode);
  };
}

void TVoiceModem::DisconnectPortErrors() {
  // Makes repeated calls harmless; Destroying and the destructor both call this.
  if (!d_->PortErrorSink) return;
  {
    // The inner block releases the lock before the reset below, which may drop the last reference
    // and destroy the mutex with the sink.
    std::lock_guard lock(d_->PortErrorSink->Lock);
    d_->PortErrorSink->Modem = nullptr;
  }
  d_->PortErrorSink.reset();
}

// State.

int32_t TVoiceModem::State() const {
  std::lock_guard lock(d_->StateLock);
  return d_->State;
}

void TVoiceModem::SetState(int32_t Value) {
  // Held until ChangeState returns, so other threads asking for the state wait for the handler and
  // its Yield. The handler itself may call State or SetState, because the lock is re-entrant.
  std::lock_guard lock(d_->StateLock);
  if (Value == d_->State) return;
  // Stored before the announcement, so OnChangeState reads the new value. If the handler sets a
  // further state, that change is announced completely inside this one: going from 1 to 5 with a
  // handler that sets 1 ends at 1.
  d_->State = Value;
  ChangeState();
}

void TVoiceModem::ChangeState() {
  // During destruction the application's handler is skipped, but the Yield still takes place.
  if (!IsDestroying()) CallGuarded(texts::kChangeStatePrefix, OnChangeState);
  Yield();
}

// The driver check.

bool TVoiceModem::CheckDriver(std::string_view Name, Report AReport) {
  if (Driver()) return true;
  if (AReport == Report::No) return false;
  // Tells an unconfigured modem from one whose driver could not be had. A name not in the
  // registry, or "auto" before the port is open, takes the second branch.
  if (Profile()->ModemName.empty()) {
    DebugMsgFmt(4, texts::kNoModemName, Name);
    // Set after the report, because DebugMsgFmt yields and may run application handlers; this way
    // their work cannot overwrite the code the caller reads.
    LastError = leNoModemName;
  } else {
    DebugMsgFmt(4, texts::kNoDriver, Name);
    LastError = leNoDriver;
  }
  return false;
}

}  // namespace modem
