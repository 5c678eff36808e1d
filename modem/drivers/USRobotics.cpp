#include "modem/drivers/USRobotics.h"

#include <iterator>
#include <string_view>

#include "modem/drivers/DriverTexts.h"
#include "modem/drivers/StateScope.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ControlBytes.h"
#include "modem/support/ModemProfile.h"
#include "modem/voice/VoiceFormat.h"
#include "platform/classes/Properties.h"

namespace modem {
namespace {

constexpr TIdentMapEntry kCompressionRows[] = {
    {1, texts::kUsrCompressionGsm},
    {2, texts::kUsrCompressionAdpcM2},
    {3, texts::kUsrCompressionAdpcM3},
    {4, texts::kUsrCompressionAdpcM4},
};

constexpr TIdentMapEntry kDeviceRows[] = {
    {2, texts::kUsrDeviceDialupLine},      {4, texts::kUsrDeviceInternalMicrophone},
    {5, texts::kUsrDeviceExternalSpeaker}, {6, texts::kUsrDeviceInternalSpeaker},
    {7, texts::kUsrDeviceLocalHandset},    {8, texts::kUsrDeviceSpeakerphone},
};

// The voice-path command of each device; 1 (on hook) has a command but no name.
std::string_view DeviceCommand(int32_t Device) {
  switch (Device) {
    case 1:
      return "AT#VLS=0H0";
    case 2:
      return "AT#VLS=0";
    case 4:
      return "AT#VLS=3";
    case 5:
      return "AT#VLS=2";
    case 6:
      return "AT#VLS=4";
    case 7:
      return "AT#VLS=1";
    case 8:
      return "AT#VLS=6";
    // The empty result marks a number without a command, such as 3; SetDevice turns it into
    // leUnknownDevice.
    default:
      return {};
  }
}

constexpr int32_t kUsrSampleRate = 8000;
constexpr int32_t GSM = 1;

// A gain setting in percent as the modem's 0 to 255; -1 (the profile's default) counts as 75.
int32_t Gain(int32_t Percent) { return (Percent == -1 ? 75 : Percent) * 255 / 100; }

// A port at 115200 baud gives 48; the division drops any remainder.
int32_t ModemRate(const TModemProfile& Profile) { return Profile.PortBaudRate / 2400; }

}  // namespace

const classes::TClassInfo& TUSRobotics::StaticClassInfo() {
  static const classes::TClassInfo info{.Name = "TUSRobotics",
                                        .Parent = &TIS101::StaticClassInfo(),
                                        .Create = classes::props::Creator<TUSRobotics>};
  return info;
}

TUSRobotics::TUSRobotics(classes::TComponent* AOwner) : TIS101(AOwner) {
  PickPhoneCmd = "AT#VLS=0A";
  PickPhoneAnsw = "VCON";
  BeepCmd = "AT#VTS=[%d,0,%d]";
  BeepTimeUnit = 100;
  HardFlowCmd = "AT";  // flow control is set once, by Init
  SoftFlowCmd = "AT";
  StartPlayCmd = "ATE0#VTX";  // command echo off, then start playing
  IntrPlayCmd = {DLE, CAN};
  IntrPlayAnsw = "OK|VCON";
  StopPlayAnsw = "OK|VCON";
  StartRecCmd = "AT#VRX";
  StopRecCmd = std::string(1, DLE);  // DLE alone
  StopRecAnsw = "OK|VCON";
  SwitchModeCmd = "AT#CLS=%s";
  VoiceModeOnCmd = "AT#CLS=8";
  VoiceModeOffCmd = "AT#CLS=0";
  PlayDTMFCmd = "AT#VTS=%s";
}

std::string TUSRobotics::ClassDescription() { return std::string(texts::kUsRoboticsDescription); }
std::string TUSRobotics::ClassShortName() { return std::string(texts::kUsRoboticsShortName); }

int32_t TUSRobotics::GetCompressionMap(TIdentMap& Map) {
  Map = kCompressionRows;
  return static_cast<int32_t>(std::size(kCompressionRows));
}

int32_t TUSRobotics::GetDeviceMap(TIdentMap& Map) {
  Map = kDeviceRows;
  return static_cast<int32_t>(std::size(kDeviceRows));
}

int32_t TUSRobotics::DataLengthToTime(int32_t Compression, int32_t SampleRate, int32_t BitsPerSample,
                                      int32_t ByteCount) {
  if (Compression == GSM) {
    // 8000 samples a second give 1900 bytes a second. The product is widened first so that a large
    // rate cannot overflow, and a rate below 5 yields 0 and goes to the inherited calculation
    // instead.
    const int64_t rate = static_cast<int64_t>(SampleRate) * 38 / 160;  // 38 bytes per 160 samples
    if (rate > 0) return BytesToMs(ByteCount, rate);
  }
  return TIS101::DataLengthToTime(Compression, SampleRate, BitsPerSample, ByteCount);
}

int32_t TUSRobotics::HandleDLE(char Code) {
  if (!CheckModem("HandleDLE", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  if (Code == 'd' || Code == 'i') {
    // This modem sends them while its own voice data flows; they stop nothing then.
    const int32_t state = modem.State();
    if (state == stPlaying || state == stRecording) {
      DebugMsgFmt(5, texts::kUsrIgnoringDle, Code,
                  state == stPlaying ? texts::kUsrPlaying : texts::kUsrRecording);
      return mrOk;
    }
  } else if (Code == 't') {
    return QueueEvent(modem, evOffHook);
  }
  return TIS101::HandleDLE(Code);
}

int32_t TUSRobotics::Init() {
  DebugMsg(1, std::string(texts::kUsrInitializing));
  if (!CheckModem("Init", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  TStateScope initializing(modem, stInitializing);
  // Hardware flow control on, then extended result messages.
  if (!FirstAnswerOr(modem.Command("AT&H1&R2&I0", "OK"), texts::kUsrNoHardFlow)) return mrFailed;
  if (!FirstAnswerOr(modem.Command("ATX4", "OK"), texts::kUsrNoVerboseResults)) return mrFailed;
  return mrOk;
}

int32_t TUSRobotics::InitVoice() {
  DebugMsg(1, std::string(texts::kUsrInitializingVoice));
  if (!CheckModem("InitVoice", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  TStateScope initializing(modem, stInitializing);
  const TModemProfile& profile = *Profile();
  if (FirstAnswerOr(modem.Command("AT#VTD=3F,3F,3F", "OK"), texts::kUsrNoDleResponses))
    DebugMsg(3, std::string(texts::kUsrdleResponsesSet));
  FirstAnswerOr(modem.CommandFmt("AT#VSP=%d", "OK", profile.RecSilenceLen), texts::kUsrNoSilencePeriod);
  FirstAnswerOr(modem.CommandFmt("AT#VSS=%d", "OK", profile.RecSilenceSens * 3 / 100),
                texts::kUsrNoSilenceSensitivity);
  FirstAnswerOr(modem.CommandFmt("AT#VSD=%d", "OK", profile.RecRemoveSilence ? 1 : 0),
                texts::kUsrNoSilenceDeletion);
  FirstAnswerOr(modem.CommandFmt("AT#VGT=%d", "OK", Gain(profile.TransmitGain)), texts::kUsrNoTransmitGain);
  FirstAnswerOr(modem.CommandFmt("AT#VGR=%d", "OK", Gain(profile.ReceiveGain)), texts::kUsrNoReceiveGain);
  FirstAnswerOr(
      modem.CommandFmt("AT#VRA=%d#VRN=%d", "OK", profile.RingbackGoesAway, profile.RingbackNeverCame),
      texts::kUsrNoRingbackTimeouts, 4);
  FirstAnswerOr(modem.CommandFmt("AT#BDR=%d", "OK", ModemRate(profile)), texts::kUsrNoBaudRate, 4);
  FirstAnswerOr(modem.Command("ATS30=60", "OK"), texts::kUsrNoDeadmanTimer, 4);
  return mrOk;
}

int32_t TUSRobotics::RestoreVoiceMode() {
  if (TIS101::RestoreVoiceMode() == mrFailed) return mrFailed;
  TVoiceModem& modem = *Modem();
  FirstAnswerOr(modem.CommandFmt("AT#BDR=%d", "OK", ModemRate(*Profile())), texts::kUsrNoBaudRate, 4);
  FirstAnswerOr(modem.Command("ATS30=60", "OK"), texts::kUsrNoDeadmanTimer, 4);
  return mrOk;
}

int32_t TUSRobotics::SetCompression(int32_t& Compression, int32_t& SampleRate, int32_t& BitsPerSample) {
  if (!CheckModem("SetCompression", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  if (SampleRate == 0) SampleRate = kUsrSampleRate;
  if (SampleRate != kUsrSampleRate) {
    DebugMsgFmt(3, texts::kUsrIllegalSampleRate, SampleRate);
    return mrFailed;
  }
  if (Compression == 0) Compression = GSM;
  switch (Compression) {
    case GSM:
      BitsPerSample = 8;
      return modem.Command("AT#VSM=128,8000", "OK") == acUnknown ? acUnknown : mrOk;
    case 2:
    case 3:
    case 4:  // ADPCM with that many bits per sample
      BitsPerSample = Compression;
      if (modem.Command("AT#VSM=129,8000", "OK") == acUnknown) return acUnknown;
      return modem.CommandFmt("AT#VBS=%d", "OK", Compression) == acUnknown ? acUnknown : mrOk;
    default:
      DebugMsgFmt(3, texts::kUsrIllegalCompression, Compression);
      modem.LastError = leIllegalCompression;
      return mrFailed;
  }
}

int32_t TUSRobotics::SetDevice(int32_t Device) {
  if (!CheckModem("SetDevice", Report::Yes)) return mrFailed;
  TVoiceModem& modem = *Modem();
  const std::string_view command = DeviceCommand(Device);
  if (command.empty()) {
    DebugMsgFmt(3, texts::kUsrUnknownDevice, Device);
    modem.LastError = leUnknownDevice;
    return mrFailed;
  }
  modem.Command(std::string(command), "OK|VCON");  // the modem's answer does not decide
  return mrOk;
}

int32_t TUSRobotics::StopPlayStream() {
  if (!CheckModem("StopPlayStream", Report::Yes)) return mrFailed;
  if (TIS101::StopPlayStream() == mrFailed) return mrFailed;
  TVoiceModem& modem = *Modem();
  if (Profile()->CommandEcho) {
    // StartPlayCmd switched the echo off.
    if (modem.WriteStr("ATE1") != mrOk) return mrFailed;
    // ATE1 is in the list, so an echo of the command itself also counts as an answer.
    if (!AnyAnswer(modem.Command("", "ATE1|OK|VCON"))) return mrFailed;
  }
  // With or without the echo step, success depends on the modem answering a plain AT with OK.
  return FirstAnswer(modem.Command("AT", "OK")) ? mrOk : mrFailed;
}

const voice::TVoiceFormatInfo* TUSRobotics::LineVoiceFormat(int32_t Compression) {
  return voice::FindUsRoboticsCompression(Compression);
}

std::string TUSRobotics::CallerIdCommand() const { return "AT#CID=1"; }

}  // namespace modem
