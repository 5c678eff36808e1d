// TVoiceModem: construction, the links and their life cycle, the state, the driver check.
#include "modem/engine/VoiceModem.h"

#include "modem/drivers/DriverRegistry.h"
#include "modem/drivers/ModemDriver.h"
#include "modem/drivers/ModemIdentity.h"
#include "modem/engine/texts.h"
#include "modem/support/CommPort.h"
#include "modem/support/ModemLogFile.h"
#include "modem/support/ModemProfile.h"
#include "platform/classes/Properties.h"

namespace modem {

// The five links are published as component properties whose getters read the fields directly, so
// looking at a property never creates a part the way Driver(), Port() and Profile() do. The
// setters go through the ordinary SetDriver, SetPort and so on, which keeps the watching and
// freeing rules in force.
const classes::TClassInfo& TVoiceModem::StaticClassInfo() {
  using M = TVoiceModem;
  using classes::TComponent;
  using classes::TPersistent;
  // Get and Set are plain function pointers, which the captureless lambdas below convert to; they
  // are captured by value because they must outlive this call. The setters narrow with
  // dynamic_cast, so a component of the wrong type arrives as null and clears the link: a port
  // given to "Driver" ends as SetDriver(nullptr).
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
          "Driver", [](const M& m) -> TComponent* { return m.driver_; },
          [](M& m, TComponent* c) { m.SetDriver(dynamic_cast<TModemDriver*>(c)); }),
      link(
          "LogFile", [](const M& m) -> TComponent* { return m.logFile_; },
          [](M& m, TComponent* c) { m.SetLogFile(dynamic_cast<TModemLogFile*>(c)); }),
      link(
          "Port", [](const M& m) -> TComponent* { return m.port_; },
          [](M& m, TComponent* c) { m.SetPort(dynamic_cast<TModemPort*>(c)); }),
      link(
          "Profile", [](const M& m) -> TComponent* { return m.profile_; },
          [](M& m, TComponent* c) { m.SetProfile(dynamic_cast<TModemProfile*>(c)); }),
      link(
          "TraceFile", [](const M& m) -> TComponent* { return m.traceFile_; },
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

TVoiceModem::TVoiceModem(classes::TComponent* AOwner) : TComponent(AOwner) {}

// The owned parts go with the component (TComponent's tear-down); the ring's events with the ring.
TVoiceModem::~TVoiceModem() { DisconnectPortErrors(); }

// A port of another owner must stop calling PortError before any part of this component goes.
void TVoiceModem::Destroying() {
  DisconnectPortErrors();
  TComponent::Destroying();
}

// Links.

TModemDriver* TVoiceModem::Driver() {
  // In design mode and during destruction the caller gets the link as it stands, possibly null;
  // otherwise a driver is made only when none is linked.
  if (IsDesigning() || IsDestroying() || driver_) return driver_;
  TModemDriver* driver = nullptr;
  if (IsAutoModemName(Profile()->ModemName)) {
    // The modem is asked once its port is open; the exchange itself runs without a driver.
    if (identifying_ || !port_ || !port_->IsOpen()) return nullptr;
    // Identifying the modem runs exchanges on this same component, and these may read Driver
    // again. While the flag is set such a nested read returns null instead of starting a second
    // identification.
    identifying_ = true;
    const TModemIdentity identity = IdentifyModem(*this);
    identifying_ = false;
    if (driver_) return driver_;  // linked by a handler meanwhile
    driver = CreateIdentifiedDriver(identity, this);
  } else {
    const TModemDriverClass* driverClass = nullptr;
    if (!FindModemDriver(Profile()->ModemName, driverClass)) return nullptr;
    driver = driverClass->Create(this);
  }
  driver_ = driver;
  // The driver's setter comes back to SetDriver, which finds the link already set.
  driver->SetModem(this);
  driver->SetProfile(Profile());
  return driver;
}

// The new link is in place before the previous driver is detached and freed, so a removal notice
// for the old one no longer matches driver_. A null Value just unlinks; a replaced driver is freed
// only if this component owns it.
void TVoiceModem::SetDriver(TModemDriver* Value) {
  if (Value == driver_) return;
  TModemDriver* previous = driver_;
  driver_ = Value;
  if (Value) {
    // A driver taken from another voice modem leaves that one without a driver.
    if (Value->modem_ && Value->modem_ != this) {
      // The other modem's link is cleared before its Unwatch, which would otherwise still find the
      // driver linked and keep the notification.
      Value->modem_->driver_ = nullptr;
      Value->modem_->Unwatch(Value);
    }
    Value->modem_ = this;
    Watch(Value);
  }
  if (previous) {
    previous->modem_ = nullptr;
    Unwatch(previous);
    if (previous->Owner() == this) previous->Free();
  }
}

TModemPort* TVoiceModem::CreatePort() {
  if (IsDesigning() || IsDestroying()) return nullptr;
  // The link is set before Profile() is read: if that read creates the profile, CreateProfile
  // already finds this port and hands it the profile, and the call below repeats the same value.
  port_ = new TModemPort(this);
  port_->SetProfile(Profile());
  return port_;
}

void TVoiceModem::SetPort(TModemPort* Value) {
  if (Value == port_) return;
  TModemPort* previous = port_;
  port_ = Value;
  Watch(Value);
  if (previous) {
    // The old port is cut off from PortError before it may be freed. Disconnecting takes the
    // sink's lock, so it also waits for an error report that is being delivered.
    DisconnectPortErrors();
    Unwatch(previous);
    if (previous->Owner() == this) previous->Free();
  }
}

TModemProfile* TVoiceModem::CreateProfile() {
  if (IsDesigning() || IsDestroying()) return nullptr;
  profile_ = new TModemProfile(this);
  // Only a port or driver without a profile receives the new one; a part that already has its own
  // keeps it.
  if (port_ && !port_->Profile()) port_->SetProfile(profile_);
  if (driver_ && !driver_->Profile()) driver_->SetProfile(profile_);
  return profile_;
}

void TVoiceModem::SetProfile(TModemProfile* Value) {
  if (Value == profile_) return;
  TModemProfile* previous = profile_;
  profile_ = Value;
  Watch(Value);
  if (previous) {
    Unwatch(previous);
    if (previous->Owner() == this) previous->Free();
  }
}

void TVoiceModem::SetLogFile(TModemLogFile* Value) {
  if (Value == logFile_) return;
  TModemLogFile* previous = logFile_;
  if (previous) previous->Close();  // it opens itself again on its next line
  logFile_ = Value;
  Watch(Value);
  Unwatch(previous);
}

void TVoiceModem::SetTraceFile(TModemLogFile* Value) {
  if (Value == traceFile_) return;
  TModemLogFile* previous = traceFile_;
  if (previous) previous->Close();
  traceFile_ = Value;
  Watch(Value);
  Unwatch(previous);
}

void TVoiceModem::Watch(classes::TComponent* Part) {
  if (Part && Part->Owner() != this) FreeNotification(Part);
}

// Call this after the link has changed, because it compares Part with the current links. One log
// file may serve as both LogFile and TraceFile: replacing it in one place leaves the other link
// matching, so its notification stays.
void TVoiceModem::Unwatch(classes::TComponent* Part) {
  if (!Part) return;
  const bool stillLinked =
      Part == port_ || Part == driver_ || Part == profile_ || Part == logFile_ || Part == traceFile_;
  if (!stillLinked) RemoveFreeNotification(Part);
}

// Clears links to a part that is going away, without freeing anything. The tests are independent
// rather than exclusive, since one file can fill both logFile_ and traceFile_ and both must become
// null.
void TVoiceModem::Notification(classes::TComponent* AComponent, classes::TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != classes::TOperation::opRemove || !AComponent) return;
  if (AComponent == port_) {
    DisconnectPortErrors();
    port_ = nullptr;
  }
  if (AComponent == driver_) driver_ = nullptr;
  if (AComponent == profile_) profile_ = nullptr;
  if (AComponent == logFile_) logFile_ = nullptr;
  if (AComponent == traceFile_) traceFile_ = nullptr;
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

// Reads port_ rather than Port(), so closing does not create a port. The sink is emptied only
// after the port has closed, so a line error raised during closing can still be queued.
void TVoiceModem::Close() {
  if (!port_) return;
  port_->Close();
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
  portErrorSink_ = std::make_shared<TPortErrorSink>(this);
  // The handler shares ownership of the sink, so the sink stays valid even if the port outlives
  // this voice modem. Holding the lock across PortError keeps the modem from being disconnected in
  // the middle of the call.
  APort->OnLineError = [sink = portErrorSink_, APort](int32_t ErrorCode) {
    std::lock_guard lock(sink->Lock);
    if (sink->Modem) sink->Modem->PortError(APort, ErrorCode);
  };
}

void TVoiceModem::DisconnectPortErrors() {
  // Repeated calls are harmless, which matters because Destroying and the destructor both come
  // here. A handler left in the port then finds a null Modem and does nothing.
  if (!portErrorSink_) return;
  {
    std::lock_guard lock(portErrorSink_->Lock);
    portErrorSink_->Modem = nullptr;
  }
  portErrorSink_.reset();
}

// State.

int32_t TVoiceModem::State() const {
  std::lock_guard lock(stateLock_);
  return state_;
}

void TVoiceModem::SetState(int32_t Value) {
  std::lock_guard lock(stateLock_);
  if (Value == state_) return;
  // The value is stored before the handler runs, so OnChangeState reads the new state. The lock is
  // re-entrant, so the handler may also set another: going from 1 to 5, a handler that sets 7
  // leaves 7, as nothing is written after ChangeState returns.
  state_ = Value;
  ChangeState();
}

void TVoiceModem::ChangeState() {
  // During destruction the application's handler is skipped, but Yield is still called.
  if (!IsDestroying()) CallGuarded(texts::ChangeStatePrefix, OnChangeState);
  Yield();
}

// The driver check.

bool TVoiceModem::CheckDriver(std::string_view Name, Report AReport) {
  // This read may create the driver or even question the modem, so the check can take time and run
  // handlers.
  if (Driver()) return true;
  // A quiet check leaves LastError as Driver() left it.
  if (AReport == Report::No) return false;
  if (Profile()->ModemName.empty()) {
    DebugMsgFmt(4, texts::NoModemName, Name);
    LastError = leNoModemName;
  } else {
    // Reached when a name is set but gives no driver: an unregistered name, or "auto" while the
    // port is closed or the modem is still being identified.
    DebugMsgFmt(4, texts::NoDriver, Name);
    LastError = leNoDriver;
  }
  return false;
}

}  // namespace modem
