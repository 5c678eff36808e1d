// TVoiceModem: construction, the links and their life cycle, the state, the driver check.
#include "modem/engine/VoiceModem.h"
#include "modem/engine/InlineDataPath.h"
#include "modem/engine/VoiceModemPrivate.h"

#include "modem/drivers/DriverRegistry.h"
#include "modem/drivers/ModemDriver.h"
#include "modem/drivers/ModemDriverPrivate.h"
#include "modem/drivers/ModemIdentity.h"
#include "modem/engine/texts.h"
#include "modem/support/CommPort.h"
#include "modem/support/ModemLogFile.h"
#include "modem/support/ModemProfile.h"
#include "platform/classes/Properties.h"

namespace modem {

const classes::TClassInfo& TVoiceModem::StaticClassInfo() {
  using M = TVoiceModem;
  using classes::TComponent;
  using classes::TPersistent;
  const auto link = [](std::string_view Name, classes::TComponent* (*Get)(const M&),
                       void (*Set)(M&, classes::TComponent*)) {
    return classes::TPropInfo{
        .Name = Name,
        .Kind = classes::TPropKind::Component,
        .GetComponent = [Get](const TPersistent& o) { return Get(static_cast<const M&>(o)); },
        .SetComponent = [Set](TPersistent& o, TComponent* c) { Set(static_cast<M&>(o), c); }};
  };
  static const classes::TPropInfo props[] = {
      link(
          "Driver", [](const M& m) -> TComponent* { return m.d_->driver; },
          [](M& m, TComponent* c) { m.SetDriver(dynamic_cast<TModemDriver*>(c)); }),
      link(
          "LogFile", [](const M& m) -> TComponent* { return m.d_->logFile; },
          [](M& m, TComponent* c) { m.SetLogFile(dynamic_cast<TModemLogFile*>(c)); }),
      link(
          "Port", [](const M& m) -> TComponent* { return m.d_->port; },
          [](M& m, TComponent* c) { m.SetPort(dynamic_cast<TModemPort*>(c)); }),
      link(
          "Profile", [](const M& m) -> TComponent* { return m.d_->profile; },
          [](M& m, TComponent* c) { m.SetProfile(dynamic_cast<TModemProfile*>(c)); }),
      link(
          "TraceFile", [](const M& m) -> TComponent* { return m.d_->traceFile; },
          [](M& m, TComponent* c) { m.SetTraceFile(dynamic_cast<TModemLogFile*>(c)); }),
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
  if (d_->driver || IsDesigning() || IsDestroying()) return d_->driver;
  TModemDriver* driver = nullptr;
  if (IsAutoModemName(Profile()->ModemName)) {
    // The modem is asked once its port is open; the exchange itself runs without a driver.
    if (d_->identifying || !d_->port || !d_->port->IsOpen()) return nullptr;
    d_->identifying = true;
    const TModemIdentity identity = IdentifyModem(*this);
    d_->identifying = false;
    if (d_->driver) return d_->driver;  // linked by a handler meanwhile
    driver = CreateIdentifiedDriver(identity, this);
  } else {
    const TModemDriverClass* driverClass = nullptr;
    if (!FindModemDriver(Profile()->ModemName, driverClass)) return nullptr;
    driver = driverClass->Create(this);
  }
  d_->driver = driver;
  // The driver's setter comes back to SetDriver, which finds the link already set.
  driver->SetModem(this);
  driver->SetProfile(Profile());
  return driver;
}

void TVoiceModem::SetDriver(TModemDriver* Value) {
  if (Value == d_->driver) return;
  TModemDriver* previous = d_->driver;
  d_->driver = Value;
  if (Value) {
    // A driver taken from another voice modem leaves that one without a driver.
    if (Value->d_->modem && Value->d_->modem != this) {
      Value->d_->modem->d_->driver = nullptr;
      Value->d_->modem->Unwatch(Value);
    }
    Value->d_->modem = this;
    Watch(Value);
  }
  if (previous) {
    previous->d_->modem = nullptr;
    Unwatch(previous);
    if (previous->Owner() == this) previous->Free();
  }
}

TModemPort* TVoiceModem::Port() { return InlineDataPath::Port(*this); }

TModemProfile* TVoiceModem::Profile() { return d_->profile ? d_->profile : CreateProfile(); }

TModemLogFile* TVoiceModem::LogFile() const { return d_->logFile; }

TModemLogFile* TVoiceModem::TraceFile() const { return d_->traceFile; }

bool TVoiceModem::OnOwnThread() const { return std::this_thread::get_id() == d_->thread; }

TModemPort* TVoiceModem::CreatePort() {
  if (IsDesigning() || IsDestroying()) return nullptr;
  d_->port = new TModemPort(this);
  d_->port->SetProfile(Profile());
  return d_->port;
}

void TVoiceModem::SetPort(TModemPort* Value) {
  if (Value == d_->port) return;
  TModemPort* previous = d_->port;
  d_->port = Value;
  Watch(Value);
  if (previous) {
    DisconnectPortErrors();
    Unwatch(previous);
    if (previous->Owner() == this) previous->Free();
  }
}

TModemProfile* TVoiceModem::CreateProfile() {
  if (IsDesigning() || IsDestroying()) return nullptr;
  d_->profile = new TModemProfile(this);
  if (d_->port && !d_->port->Profile()) d_->port->SetProfile(d_->profile);
  if (d_->driver && !d_->driver->Profile()) d_->driver->SetProfile(d_->profile);
  return d_->profile;
}

void TVoiceModem::SetProfile(TModemProfile* Value) {
  if (Value == d_->profile) return;
  TModemProfile* previous = d_->profile;
  d_->profile = Value;
  Watch(Value);
  if (previous) {
    Unwatch(previous);
    if (previous->Owner() == this) previous->Free();
  }
}

void TVoiceModem::SetLogFile(TModemLogFile* Value) {
  if (Value == d_->logFile) return;
  TModemLogFile* previous = d_->logFile;
  if (previous) previous->Close();  // it opens itself again on its next line
  d_->logFile = Value;
  Watch(Value);
  Unwatch(previous);
}

void TVoiceModem::SetTraceFile(TModemLogFile* Value) {
  if (Value == d_->traceFile) return;
  TModemLogFile* previous = d_->traceFile;
  if (previous) previous->Close();
  d_->traceFile = Value;
  Watch(Value);
  Unwatch(previous);
}

void TVoiceModem::Watch(classes::TComponent* Part) {
  if (Part && Part->Owner() != this) FreeNotification(Part);
}

void TVoiceModem::Unwatch(classes::TComponent* Part) {
  if (!Part) return;
  const bool stillLinked = Part == d_->port || Part == d_->driver || Part == d_->profile ||
                           Part == d_->logFile || Part == d_->traceFile;
  if (!stillLinked) RemoveFreeNotification(Part);
}

void TVoiceModem::Notification(classes::TComponent* AComponent, classes::TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != classes::TOperation::opRemove || !AComponent) return;
  if (AComponent == d_->port) {
    DisconnectPortErrors();
    d_->port = nullptr;
  }
  if (AComponent == d_->driver) d_->driver = nullptr;
  if (AComponent == d_->profile) d_->profile = nullptr;
  if (AComponent == d_->logFile) d_->logFile = nullptr;
  if (AComponent == d_->traceFile) d_->traceFile = nullptr;
}

// The port.

int32_t TVoiceModem::Open() {
  TModemPort* port = Port();
  // The port's handler may only change while its workers do not run.
  port->Close();
  ConnectPortErrors(port);
  if (!port->Open()) {
    DebugMsgFmt(4, texts::PortOpenFailed, port->LastOpenError());
    return mrFailed;
  }
  return mrOk;
}

void TVoiceModem::Close() {
  if (!d_->port) return;
  d_->port->Close();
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
  d_->portErrorSink = std::make_shared<TPortErrorSink>(this);
  APort->OnLineError = [sink = d_->portErrorSink, APort](int32_t ErrorCode) {
    std::lock_guard lock(sink->Lock);
    if (sink->Modem) sink->Modem->PortError(APort, ErrorCode);
  };
}

void TVoiceModem::DisconnectPortErrors() {
  if (!d_->portErrorSink) return;
  {
    std::lock_guard lock(d_->portErrorSink->Lock);
    d_->portErrorSink->Modem = nullptr;
  }
  d_->portErrorSink.reset();
}

// State.

int32_t TVoiceModem::State() const {
  std::lock_guard lock(d_->stateLock);
  return d_->state;
}

void TVoiceModem::SetState(int32_t Value) {
  std::lock_guard lock(d_->stateLock);
  if (Value == d_->state) return;
  d_->state = Value;
  ChangeState();
}

void TVoiceModem::ChangeState() {
  if (!IsDestroying()) CallGuarded(texts::ChangeStatePrefix, OnChangeState);
  Yield();
}

// The driver check.

bool TVoiceModem::CheckDriver(std::string_view Name, Report AReport) {
  if (Driver()) return true;
  if (AReport == Report::No) return false;
  if (Profile()->ModemName.empty()) {
    DebugMsgFmt(4, texts::NoModemName, Name);
    LastError = leNoModemName;
  } else {
    DebugMsgFmt(4, texts::NoDriver, Name);
    LastError = leNoDriver;
  }
  return false;
}

}  // namespace modem
