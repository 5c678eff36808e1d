/*
 * Describes the settings of a modem profile in one property table and moves their values between
 * profiles and the registry. StaticClassInfo builds the table; LoadFromRegistry and SaveToRegistry
 * walk it and choose the registry type from the kind of each property, so a setting added to the
 * table is stored without further code there. AssignTo does not use the table: it copies field by
 * field and needs a line of its own for a new setting.
 */
#include "modem/support/ModemProfile.h"

#include <string_view>

#include "platform/classes/Properties.h"
#include "platform/registry/RegIniFile.h"

namespace modem {

using classes::TClassInfo;
using classes::TPropInfo;
namespace props = classes::props;

// The default given for a property decides when it is left out of a form definition, and a setting
// left out keeps its member initialiser when the form is read. The two therefore have to agree:
// with Port initialised to 2 but a default of 3 here, a profile saved with Port 3 would come back
// with 2.
const TClassInfo& TModemProfile::StaticClassInfo() {
  using P = TModemProfile;
  // Numbers and Booleans are left out at their defaults, strings while empty, ModemInitAnsw while "OK".
  static const TPropInfo properties[] = {
      props::Field("Port", &P::Port).WithDefault(2),
      props::Field("PortBaudRate", &P::PortBaudRate).WithDefault(38400),
      props::Field("PortParity", &P::PortParity).WithDefault(0),
      props::Field("PortDataBits", &P::PortDataBits).WithDefault(8),
      props::Field("PortStopBits", &P::PortStopBits).WithDefault(0),
      props::Field("PortTimeOut", &P::PortTimeOut).WithDefault(10),
      props::Field("PortStatusDelay", &P::PortStatusDelay).WithDefault(50),
      props::Field("PortReadDelay", &P::PortReadDelay).WithDefault(75),
      props::Field("PortWriteDelay", &P::PortWriteDelay).WithDefault(75),
      props::Field("PortInBuffSize", &P::PortInBuffSize).WithDefault(4096),
      props::Field("PortOutBuffSize", &P::PortOutBuffSize).WithDefault(4096),
      props::Field("ModemName", &P::ModemName).WithDefault(""),
      props::Field("ModemInitCmd", &P::ModemInitCmd).WithDefault(""),
      props::Field("ModemInitAnsw", &P::ModemInitAnsw).WithDefault("OK"),
      props::Field("ModemLogging", &P::ModemLogging).WithDefault(false),
      props::Field("PlayDevice", &P::PlayDevice).WithDefault(5),
      props::Field("PlayMaxLen", &P::PlayMaxLen).WithDefault(0),
      props::Field("PlayFileName", &P::PlayFileName).WithDefault(""),
      props::Field("PlayPreview", &P::PlayPreview).WithDefault(false),
      props::Field("PlayPreviewLen", &P::PlayPreviewLen).WithDefault(10),
      props::Field("RecCompression", &P::RecCompression).WithDefault(0),
      props::Field("RecSpeed", &P::RecSpeed).WithDefault(0),
      props::Field("RecSilenceLen", &P::RecSilenceLen).WithDefault(20),
      props::Field("RecSilenceSens", &P::RecSilenceSens).WithDefault(40),
      props::Field("RecRemoveSilence", &P::RecRemoveSilence).WithDefault(false),
      props::Field("RecIgnoreSilence", &P::RecIgnoreSilence).WithDefault(false),
      props::Field("RecDevice", &P::RecDevice).WithDefault(3),
      props::Field("RecMaxLen", &P::RecMaxLen).WithDefault(300),
      props::Field("TransmitGain", &P::TransmitGain).WithDefault(-1),
      props::Field("ReceiveGain", &P::ReceiveGain).WithDefault(-1),
      props::Field("DTMFLen", &P::DTMFLen).WithDefault(30),
      props::Field("DTMFSens", &P::DTMFSens).WithDefault(40),
      props::Field("DTMFWait", &P::DTMFWait).WithDefault(7),
      props::Field("BeepFrequency", &P::BeepFrequency).WithDefault(933),
      props::Field("BeepLength", &P::BeepLength).WithDefault(1500),
      props::Field("CommandDelay", &P::CommandDelay).WithDefault(100),
      props::Field("CommandEcho", &P::CommandEcho).WithDefault(false),
      props::Field("DialTimeOut", &P::DialTimeOut).WithDefault(90),
      // Not "P": a profile at its defaults still writes its dial mode.
      props::Field("DialMode", &P::DialMode).WithDefault(""),
      props::Field("AnswerRecognition", &P::AnswerRecognition).WithDefault(false),
      props::Field("RingbackGoesAway", &P::RingbackGoesAway).WithDefault(45),
      props::Field("RingbackNeverCame", &P::RingbackNeverCame).WithDefault(120),
      props::Field("RawData", &P::RawData).WithDefault(false),
  };
  // Like the table above, this is a function static: built once, on the first call, and valid for
  // references held until the program ends.
  static const TClassInfo info{.Name = "TModemProfile",
                               .Parent = &TComponent::StaticClassInfo(),
                               .Properties = properties,
                               .Create = props::Creator<TModemProfile>};
  return info;
}

// Pushes the settings of this profile into Dest. The cast also accepts a class derived from
// TModemProfile, of which only the settings listed here change; for any other class, the inherited
// method decides what happens.
void TModemProfile::AssignTo(classes::TPersistent& Dest) const {
  auto* dest = dynamic_cast<TModemProfile*>(&Dest);
  if (!dest) {
    TComponent::AssignTo(Dest);
    return;
  }
  // These are plain fields with no setters, so the order of the copies does not matter.
  // RecRemoveSilence is absent from the list, so the destination keeps the value it had.
  dest->Port = Port;
  dest->PortBaudRate = PortBaudRate;
  dest->PortDataBits = PortDataBits;
  dest->PortParity = PortParity;
  dest->PortStopBits = PortStopBits;
  dest->PortTimeOut = PortTimeOut;
  dest->PortStatusDelay = PortStatusDelay;
  dest->PortReadDelay = PortReadDelay;
  dest->PortWriteDelay = PortWriteDelay;
  dest->PortInBuffSize = PortInBuffSize;
  dest->PortOutBuffSize = PortOutBuffSize;
  dest->ModemName = ModemName;
  dest->ModemInitCmd = ModemInitCmd;
  dest->ModemInitAnsw = ModemInitAnsw;
  dest->ModemLogging = ModemLogging;
  dest->PlayDevice = PlayDevice;
  dest->PlayMaxLen = PlayMaxLen;
  dest->PlayFileName = PlayFileName;
  dest->PlayPreview = PlayPreview;
  dest->PlayPreviewLen = PlayPreviewLen;
  dest->RecCompression = RecCompression;
  dest->RecSpeed = RecSpeed;
  dest->RecSilenceLen = RecSilenceLen;
  dest->RecSilenceSens = RecSilenceSens;
  dest->RecIgnoreSilence = RecIgnoreSilence;
  dest->RecDevice = RecDevice;
  dest->RecMaxLen = RecMaxLen;
  dest->TransmitGain = TransmitGain;
  dest->ReceiveGain = ReceiveGain;
  dest->DTMFLen = DTMFLen;
  dest->DTMFSens = DTMFSens;
  dest->DTMFWait = DTMFWait;
  dest->BeepFrequency = BeepFrequency;
  dest->BeepLength = BeepLength;
  dest->CommandDelay = CommandDelay;
  dest->CommandEcho = CommandEcho;
  dest->DialTimeOut = DialTimeOut;
  dest->DialMode = DialMode;
  dest->AnswerRecognition = AnswerRecognition;
  dest->RingbackGoesAway = RingbackGoesAway;
  dest->RingbackNeverCame = RingbackNeverCame;
  dest->RawData = RawData;
}

namespace {

// The registry holds every published setting but RecRemoveSilence, under its own name, in published
// order, directly under the key.
bool IsStoredInRegistry(const TPropInfo& Setting) { return Setting.Name != "RecRemoveSilence"; }

}  // namespace

// Walks the table of TModemProfile itself, not that of the parent or of the object's actual class,
// so properties published by either are not read here.
void TModemProfile::LoadFromRegistry(uint32_t RootKey, const std::string& Key) {
  registry::TRegIniFile reg;
  reg.SetRootKey(RootKey);
  if (!reg.OpenKey(Key, false)) return;
  // Each read defaults to the current setting and lands before the next, so a missing value keeps
  // its setting and a failing read keeps what was read before it.
  for (const TPropInfo& setting : StaticClassInfo().Properties) {
    if (!IsStoredInRegistry(setting)) continue;
    const std::string name(setting.Name);
    // Serves as the default of the read below: with Port at 2 and no stored Port, the read yields
    // 2 and the same 2 is set again.
    const classes::TPropValue current = setting.Get(*this);
    switch (setting.Kind) {
      case classes::TPropKind::Integer:
        // Integer properties travel as int64_t, while the registry call takes 32 bits. The
        // settings are int32_t fields, so narrowing loses nothing; the result is widened again to
        // match the type that Set and std::get use for this kind.
        setting.Set(*this,
                    int64_t{reg.ReadInteger("", name, static_cast<int32_t>(std::get<int64_t>(current)))});
        break;
      case classes::TPropKind::Boolean:
        setting.Set(*this, reg.ReadBool("", name, std::get<bool>(current)));
        break;
      // Everything that is neither an integer nor a Boolean is taken to be a string. A setting of
      // another kind would need its own case here and in SaveToRegistry, because std::get fails on
      // a value of a different type.
      default:
        setting.Set(*this, reg.ReadString("", name, std::get<std::string>(current)));
        break;
    }
  }
}

// Unlike a form definition, the registry also gets settings that are at their defaults: an
// untouched Port is written as 2. Loading into a profile with other values thus restores them all.
// The choice of registry type must match LoadFromRegistry, where a value of the wrong kind is an
// error.
void TModemProfile::SaveToRegistry(uint32_t RootKey, const std::string& Key) {
  registry::TRegIniFile reg;
  reg.SetRootKey(RootKey);
  if (!reg.OpenKey(Key, true)) return;
  // One transaction: a failing write, a crash or a concurrent writer never leaves half a profile.
  registry::TRegistryTransaction update(reg);
  for (const TPropInfo& setting : StaticClassInfo().Properties) {
    if (!IsStoredInRegistry(setting)) continue;
    const std::string name(setting.Name);
    const classes::TPropValue value = setting.Get(*this);
    switch (setting.Kind) {
      case classes::TPropKind::Integer:
        reg.WriteInteger("", name, static_cast<int32_t>(std::get<int64_t>(value)));
        break;
      case classes::TPropKind::Boolean:
        reg.WriteBool("", name, std::get<bool>(value));
        break;
      default:
        reg.WriteString("", name, std::get<std::string>(value));
        break;
    }
  }
  // Reached only after the last write has returned. An exception in the loop destroys the
  // transaction without this call, and the values stored before stay in force.
  update.Commit();
}

}  // namespace modem
