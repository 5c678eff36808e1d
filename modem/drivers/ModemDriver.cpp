#include "modem/drivers/ModemDriver.h"
#include "modem/drivers/ModemDriverPrivate.h"

#include <algorithm>
#include <vector>

#include "modem/drivers/DriverTexts.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemProfile.h"
#include "platform/classes/Properties.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

namespace modem {
namespace {

// A command or answer string: stored in the form file when it is not empty.
template <typename M>
classes::TPropInfo Text(std::string_view Name, M Member) {
  return classes::props::Field(Name, Member).WithDefault(std::string());
}

// One of a driver's maps, as its getter gives it at the time of the call, and what the driver base's
// map operations do with it. An empty map names every value by its number.
class TDriverMap {
 public:
  TDriverMap(TModemDriver& Driver, int32_t (TModemDriver::*Get)(TIdentMap&)) { (Driver.*Get)(map_); }

  int32_t FromName(const std::string& Name) const {
    const int32_t number = rtl::StrToIntDef(Name, -1);
    return map_.empty() ? number : IdentToIntDef(Name, number, map_);
  }

  std::string ToName(int32_t Value) const {
    const std::string decimal = rtl::IntToStr(Value);
    return map_.empty() ? decimal : IntToIdentDef(Value, decimal, map_);
  }

  int32_t Enum(const TIdentNameProc& Proc) const { return EnumIdentNames(map_, Proc); }

  // The rows whose value is neither Left1 nor Left2, in table order.
  int32_t EnumWithout(int32_t Left1, int32_t Left2, const TIdentNameProc& Proc) const {
    std::vector<TIdentMapEntry> rows;
    for (const TIdentMapEntry& row : map_.first(std::min(map_.size(), kMaxIdentMapRows)))
      if (row.Value != Left1 && row.Value != Left2) rows.push_back(row);
    return EnumIdentNames(TIdentMap(rows), Proc);
  }

 private:
  TIdentMap map_;
};

TDriverMap Compressions(TModemDriver& Driver) { return {Driver, &TModemDriver::GetCompressionMap}; }
TDriverMap Devices(TModemDriver& Driver) { return {Driver, &TModemDriver::GetDeviceMap}; }

// The returned function holds List by reference and must not outlive it; the callers here use it
// up within one enumeration.
TIdentNameProc AddTo(rtl::TStringList& List) {
  return [&List](std::string_view Name) { List.Add(std::string(Name)); };
}

}  // namespace

const classes::TClassInfo& TModemDriver::StaticClassInfo() {
  using D = TModemDriver;
  static const classes::TPropInfo props[] = {
      Text("PickPhoneCmd", &D::PickPhoneCmd),
      Text("PickPhoneAnsw", &D::PickPhoneAnsw),
      Text("HangUpCmd", &D::HangUpCmd),
      Text("HangUpAnsw", &D::HangUpAnsw),
      Text("BeepCmd", &D::BeepCmd),
      Text("BeepAnsw", &D::BeepAnsw),
      classes::props::Field("BeepTimeUnit", &D::BeepTimeUnit),  // no default: always stored
      Text("HardFlowCmd", &D::HardFlowCmd),
      Text("HardFlowAnsw", &D::HardFlowAnsw),
      Text("SoftFlowCmd", &D::SoftFlowCmd),
      Text("SoftFlowAnsw", &D::SoftFlowAnsw),
      Text("StartPlayCmd", &D::StartPlayCmd),
      Text("StartPlayAnsw", &D::StartPlayAnsw),
      Text("IntrPlayCmd", &D::IntrPlayCmd),
      Text("IntrPlayAnsw", &D::IntrPlayAnsw),
      Text("StopPlayCmd", &D::StopPlayCmd),
      Text("StopPlayAnsw", &D::StopPlayAnsw),
      Text("StartRecCmd", &D::StartRecCmd),
      Text("StartRecAnsw", &D::StartRecAnsw),
      Text("StopRecCmd", &D::StopRecCmd),
      Text("StopRecAnsw", &D::StopRecAnsw),
      Text("SwitchModeCmd", &D::SwitchModeCmd),
      Text("SwitchModeAnsw", &D::SwitchModeAnsw),
      Text("VoiceModeOnCmd", &D::VoiceModeOnCmd),
      Text("VoiceModeOnAnsw", &D::VoiceModeOnAnsw),
      Text("VoiceModeOffCmd", &D::VoiceModeOffCmd),
      Text("VoiceModeOffAnsw", &D::VoiceModeOffAnsw),
      Text("PlayDTMFCmd", &D::PlayDTMFCmd),
      Text("PlayDTMFExtra", &D::PlayDTMFExtra),
      Text("PlayDTMFAnsw", &D::PlayDTMFAnsw),
      classes::props::Accessor("Modem", &D::Modem, &D::SetModem),
      // The link as it is: writing a form must not create the modem's profile.
      classes::TPropInfo{.Name = "Profile",
                         .Kind = classes::TPropKind::Component,
                         .GetComponent = [](const classes::TPersistent& O) -> classes::TComponent* {
                           return static_cast<const D&>(O).d_->Profile;
                         },
                         .SetComponent =
                             [](classes::TPersistent& O, classes::TComponent* C) {
                               static_cast<D&>(O).SetProfile(dynamic_cast<TModemProfile*>(C));
                             }},
  };
  static const classes::TClassInfo info{
      .Name = "TModemDriver", .Parent = &TComponent::StaticClassInfo(), .Properties = props};
  return info;
}

TModemDriver::TModemDriver(classes::TComponent* AOwner)
    : TComponent(AOwner), d_(std::make_unique<TPrivate>()) {}

TModemDriver::~TModemDriver() = default;

TVoiceModem* TModemDriver::Modem() const { return d_->Modem; }

void TModemDriver::SetModem(TVoiceModem* Value) {
  if (Value == d_->Modem) return;
  if (d_->Modem) {
    // Detaching clears the modem link, and destroys this driver when that modem owns it.
    const bool destroyed = Owner() == d_->Modem;
    d_->Modem->SetDriver(nullptr);
    if (destroyed) return;
  }
  d_->Modem = Value;
  if (Value) Value->SetDriver(this);
}

TModemProfile* TModemDriver::Profile() const {
  if (d_->Profile) return d_->Profile;
  if (!IsDesigning() && d_->Modem) return d_->Modem->Profile();
  return nullptr;
}

void TModemDriver::SetProfile(TModemProfile* Value) {
  if (Value == d_->Profile) return;
  if (d_->Profile) RemoveFreeNotification(d_->Profile);
  d_->Profile = Value;
  if (Value) FreeNotification(Value);
}

bool TModemDriver::CheckModem(std::string_view Name, Report AReport) {
  if (d_->Modem) return true;
  if (AReport == Report::Yes) DebugMsgFmt(4, texts::kNoModemName, Name);
  return false;
}

bool TModemDriver::SkipDebugMsg(int32_t Level) {
  if (!d_->Modem || d_->Modem->DebugMsgWanted(Level)) return false;
  d_->Modem->Yield();  // what the modem's DebugMsg would have ended with
  return true;
}

void TModemDriver::DebugMsgFmt(int32_t Level, std::string_view Fmt, std::span<const rtl::FormatArg> Args) {
  if (SkipDebugMsg(Level)) return;
  try {
    DebugMsg(Level, rtl::VFormat(Fmt, Args));
  } catch (const std::exception&) {
    // A report whose arguments do not fit its format is dropped.
  }
}

void TModemDriver::Notification(classes::TComponent* AComponent, classes::TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != classes::TOperation::opRemove) return;
  if (AComponent == d_->Modem) d_->Modem = nullptr;
  if (AComponent == d_->Profile) d_->Profile = nullptr;
}

int32_t TModemDriver::Unimplemented(std::string_view Operation) {
  throw rtl::EAbstractError(rtl::Format(texts::kAbstractOperation, ClassName(), Operation));
}

// The forwarders.

void TModemDriver::DebugMsg(int32_t Level, const std::string& S) {
  if (d_->Modem) d_->Modem->DebugMsg(Level, S);
}

void TModemDriver::Progress(int32_t Done) {
  if (d_->Modem) d_->Modem->Progress(Done);
}

void TModemDriver::Yield() {
  if (d_->Modem) d_->Modem->Yield();
}

// The identifier maps.

int32_t TModemDriver::GetCompressionMap(TIdentMap& Map) {
  Map = {};
  return 0;
}

int32_t TModemDriver::CompressionFromName(const std::string& Name) {
  return Compressions(*this).FromName(Name);
}
std::string TModemDriver::CompressionName(int32_t Value) { return Compressions(*this).ToName(Value); }
int32_t TModemDriver::EnumCompressions(const TIdentNameProc& Proc) { return Compressions(*this).Enum(Proc); }
int32_t TModemDriver::GetCompressionNames(rtl::TStringList& List) { return EnumCompressions(AddTo(List)); }

// Works as GetCompressionMap does, for the device names.
int32_t TModemDriver::GetDeviceMap(TIdentMap& Map) {
  Map = {};
  return 0;
}

int32_t TModemDriver::DeviceFromName(const std::string& Name) { return Devices(*this).FromName(Name); }
std::string TModemDriver::DeviceName(int32_t Value) { return Devices(*this).ToName(Value); }
int32_t TModemDriver::EnumDevices(const TIdentNameProc& Proc) { return Devices(*this).Enum(Proc); }
int32_t TModemDriver::GetDeviceNames(rtl::TStringList& List) { return EnumDevices(AddTo(List)); }

int32_t TModemDriver::EnumPlayDevices(const TIdentNameProc& Proc) {
  return Devices(*this).EnumWithout(3, 4, Proc);
}
int32_t TModemDriver::GetPlayDeviceNames(rtl::TStringList& List) { return EnumPlayDevices(AddTo(List)); }
int32_t TModemDriver::EnumRecordDevices(const TIdentNameProc& Proc) {
  return Devices(*this).EnumWithout(5, 6, Proc);
}
int32_t TModemDriver::GetRecordDeviceNames(rtl::TStringList& List) { return EnumRecordDevices(AddTo(List)); }

// Unlike the operations below, this gives 0 instead of throwing, so a driver that cannot work out
// a playing time may leave it as it is.
int32_t TModemDriver::DataLengthToTime(int32_t, int32_t, int32_t, int32_t) { return 0; }

// The operations without a body.

int32_t TModemDriver::AnswerPhone() { return Unimplemented(__func__); }
int32_t TModemDriver::Beep(int32_t, int32_t) { return Unimplemented(__func__); }
int32_t TModemDriver::Dial(const std::string&) { return Unimplemented(__func__); }
int32_t TModemDriver::HandleDLE(char) { return Unimplemented(__func__); }
int32_t TModemDriver::HandleEvent(int32_t, TEventData&) { return Unimplemented(__func__); }
int32_t TModemDriver::HangUp() { return Unimplemented(__func__); }
int32_t TModemDriver::Init() { return Unimplemented(__func__); }
int32_t TModemDriver::InitVoice() { return Unimplemented(__func__); }
int32_t TModemDriver::PlayDTMF(const std::string&) { return Unimplemented(__func__); }
int32_t TModemDriver::PlayStream(rtl::TStream&, int32_t) { return Unimplemented(__func__); }
int32_t TModemDriver::RecordStream(rtl::TStream&, int32_t) { return Unimplemented(__func__); }
int32_t TModemDriver::RestoreVoiceMode() { return Unimplemented(__func__); }
int32_t TModemDriver::SetCompression(int32_t&, int32_t&, int32_t&) { return Unimplemented(__func__); }
int32_t TModemDriver::SetDevice(int32_t) { return Unimplemented(__func__); }
int32_t TModemDriver::StartPlayStream() { return Unimplemented(__func__); }
int32_t TModemDriver::StartRecordStream() { return Unimplemented(__func__); }
int32_t TModemDriver::StopDialing() { return Unimplemented(__func__); }
int32_t TModemDriver::StopPlayStream() { return Unimplemented(__func__); }
int32_t TModemDriver::StopPlaying() { return Unimplemented(__func__); }
int32_t TModemDriver::StopRecordStream() { return Unimplemented(__func__); }
int32_t TModemDriver::StopRecording() { return Unimplemented(__func__); }
int32_t TModemDriver::StopWaiting() { return Unimplemented(__func__); }
int32_t TModemDriver::SwitchToDataFax(const std::string&) { return Unimplemented(__func__); }
int32_t TModemDriver::VoiceModeOff() { return Unimplemented(__func__); }
int32_t TModemDriver::VoiceModeOn() { return Unimplemented(__func__); }
int32_t TModemDriver::Wait(uint32_t) { return Unimplemented(__func__); }
int32_t TModemDriver::WaitAnswer(const std::string&, uint32_t) { return Unimplemented(__func__); }

const voice::TVoiceFormatInfo* TModemDriver::LineVoiceFormat(int32_t) { return nullptr; }
std::string TModemDriver::CallerIdCommand() const { return "AT+VCID=1"; }

}  // namespace modem
