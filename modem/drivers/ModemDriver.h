#pragma once
/// \file
/// TModemDriver: the base of the modem drivers. Everything that depends on a modem's command set lives
/// in a driver; it reaches the modem only through its voice modem (Modem), and the voice modem reaches
/// it only through its wrappers. The base class holds the published command and answer strings that a
/// concrete driver fills in, the links, the forwarders, the modem check and the device and compression
/// lists built on identifier maps; the operations that depend on the modem have no body here and raise
/// rtl::EAbstractError (through Unimplemented, which TNoModem overrides).
///
/// A driver class (TModemDriverClass) answers its two class texts without an instance and creates a
/// driver of its kind; the driver registry (DriverRegistry.h) maps names to driver classes.
///
/// No threads of its own: every operation runs on the thread that calls the voice modem.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "modem/engine/ModemEvent.h"
#include "modem/engine/Results.h"
#include "modem/support/IdentMaps.h"
#include "platform/classes/Component.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

namespace modem {

class TModemProfile;
class TVoiceModem;
namespace voice {
struct TVoiceFormatInfo;
}

/// The base of the modem drivers: the command strings, the links to the voice modem and the profile,
/// and the driver operations (see ModemDriver.h).
class TModemDriver : public classes::TComponent {
  VELMORA_CLASS_INFO()

 public:
  /// A driver owned by AOwner (or by nobody), linked to no voice modem yet.
  explicit TModemDriver(classes::TComponent* AOwner);
  ~TModemDriver() override;

  ///@{
  /// Published command and answer strings, in their published order. Commands that begin with "AT" go
  /// out through the voice modem's Command or CommandFmt; strings of control bytes are written as they
  /// are. Answer strings are expected-answer lists ("OK|VCON").
  std::string PickPhoneCmd;
  std::string PickPhoneAnsw;
  std::string HangUpCmd;
  std::string HangUpAnsw;
  std::string BeepCmd;  ///< format: frequency, length in BeepTimeUnits
  std::string BeepAnsw;
  int32_t BeepTimeUnit = 0;  ///< ms per unit of the beep length
  std::string HardFlowCmd;
  std::string HardFlowAnsw;
  std::string SoftFlowCmd;
  std::string SoftFlowAnsw;
  std::string StartPlayCmd;
  std::string StartPlayAnsw;
  std::string IntrPlayCmd;
  std::string IntrPlayAnsw;
  std::string StopPlayCmd;
  std::string StopPlayAnsw;
  std::string StartRecCmd;
  std::string StartRecAnsw;
  std::string StopRecCmd;
  std::string StopRecAnsw;
  std::string SwitchModeCmd;  ///< format: the mode
  std::string SwitchModeAnsw;
  std::string VoiceModeOnCmd;
  std::string VoiceModeOnAnsw;
  std::string VoiceModeOffCmd;
  std::string VoiceModeOffAnsw;
  std::string PlayDTMFCmd;    ///< format for the first digit
  std::string PlayDTMFExtra;  ///< appended, then formatted, for every further digit
  std::string PlayDTMFAnsw;
  ///@}

  ///@{
  /// The voice modem this driver serves (not owned). Setting it detaches from the previous modem (which
  /// destroys this driver when that modem owns it) and links both ways through the modem's SetDriver.
  TVoiceModem* Modem() const;
  void SetModem(TVoiceModem* Value);
  ///@}
  ///@{
  /// The profile link, or else (not in design mode) the linked modem's Profile, which it may create.
  TModemProfile* Profile() const;
  void SetProfile(TModemProfile* Value);
  ///@}

  /// True when a modem is linked; otherwise, with AReport Yes, reports under Name (the base DebugMsg
  /// has nowhere to send it).
  bool CheckModem(std::string_view Name, Report AReport);

  /// Formats, then DebugMsg; a report whose arguments do not fit its format is dropped. A report that
  /// the linked modem would pass to nobody (TVoiceModem::DebugMsgWanted) is not formatted: it costs
  /// only the modem's Yield.
  void DebugMsgFmt(int32_t Level, std::string_view Fmt, std::span<const rtl::FormatArg> Args);
  /// DebugMsgFmt with the arguments as they are (numbers, characters, texts).
  template <typename... A>
  void DebugMsgFmt(int32_t Level, std::string_view Fmt, const A&... Args) {
    if (SkipDebugMsg(Level)) return;
    const rtl::FormatArg packed[sizeof...(A) + 1] = {rtl::FormatArg(Args)..., rtl::FormatArg(0)};
    DebugMsgFmt(Level, Fmt, std::span<const rtl::FormatArg>(packed, sizeof...(A)));
  }

  // The 47 driver operations, in slot order. Results: 0 success, -1 failure, 0x4D00 stopped; see the
  // concrete drivers for the exact meaning.
  ///@{
  /// 1-3: forwarders to the linked modem; without one they do nothing.
  virtual void DebugMsg(int32_t Level, const std::string& S);
  virtual void Progress(int32_t Done);
  virtual void Yield();
  ///@}
  /// Answers a ringing call: 0x200A (OK) or 0x2003 (ERROR).
  virtual int32_t AnswerPhone();
  /// Plays a tone of Frequency hertz for Length ms.
  virtual int32_t Beep(int32_t Frequency, int32_t Length);
  /// Dials Number with the profile's DialMode and waits for the outcome.
  virtual int32_t Dial(const std::string& Number);
  ///@{
  /// 7-11: the compression map. A name of the map gives its value, any other number text (decimal or
  /// $hex) its number, anything else -1; a value gives the map's first name for it, else its decimal.
  /// GetCompressionMap gives the row count (the base map is empty); the Enum and Get...Names operations
  /// hand every row to Proc or List.
  virtual int32_t CompressionFromName(const std::string& Name);
  virtual int32_t GetCompressionMap(TIdentMap& Map);
  virtual std::string CompressionName(int32_t Value);
  virtual int32_t EnumCompressions(const TIdentNameProc& Proc);
  virtual int32_t GetCompressionNames(rtl::TStringList& List);
  ///@}
  ///@{
  /// 12-16: the same on the device map (the modem's voice paths: line, speaker, microphone, ...).
  virtual int32_t DeviceFromName(const std::string& Name);
  virtual int32_t GetDeviceMap(TIdentMap& Map);
  virtual std::string DeviceName(int32_t Value);
  virtual int32_t EnumDevices(const TIdentNameProc& Proc);
  virtual int32_t GetDeviceNames(rtl::TStringList& List);
  ///@}
  ///@{
  /// 17-20: the devices without 3 and 4 (play) or without 5 and 6 (record), in map order.
  virtual int32_t EnumPlayDevices(const TIdentNameProc& Proc);
  virtual int32_t GetPlayDeviceNames(rtl::TStringList& List);
  virtual int32_t EnumRecordDevices(const TIdentNameProc& Proc);
  virtual int32_t GetRecordDeviceNames(rtl::TStringList& List);
  ///@}
  /// Playing time in ms of ByteCount bytes in the given format; 0 in the base class.
  virtual int32_t DataLengthToTime(int32_t Compression, int32_t SampleRate, int32_t BitsPerSample,
                                   int32_t ByteCount);
  /// Handles the code that followed a DLE from the modem (an event, a report or nothing).
  virtual int32_t HandleDLE(char Code);
  /// The driver's turn at an event before the application's OnEvent: -2 leaves it to the voice modem.
  virtual int32_t HandleEvent(int32_t Event, TEventData& Data);
  /// Hangs up (HangUpCmd).
  virtual int32_t HangUp();
  /// Initialises the modem: flow control, result messages and what else the command set needs.
  virtual int32_t Init();
  /// Sets the modem's voice parameters from the profile.
  virtual int32_t InitVoice();
  ///@{
  /// 27-28: the class texts of this object's class (each class also answers them statically, see
  /// TModemDriverClass); empty in the base class.
  virtual std::string Description() const { return ClassDescription(); }
  virtual std::string ShortName() const { return ClassShortName(); }
  ///@}
  /// Sends Digits as DTMF tones (0-9 * # A-D).
  virtual int32_t PlayDTMF(const std::string& Digits);
  /// Plays the voice data of Stream, from its position, in the selected compression.
  virtual int32_t PlayStream(rtl::TStream& Stream, int32_t BitRate);
  /// Records the voice data the modem sends into Stream until the modem or a stop request ends it.
  virtual int32_t RecordStream(rtl::TStream& Stream, int32_t BitRate);
  /// Enters voice mode again, as after a call.
  virtual int32_t RestoreVoiceMode();
  /// Selects the voice format of playing and recording; the values the modem takes come back in the
  /// arguments.
  virtual int32_t SetCompression(int32_t& Compression, int32_t& SampleRate, int32_t& BitsPerSample);
  /// Switches the voice path to Device (see the device map).
  virtual int32_t SetDevice(int32_t Device);
  ///@{
  /// The start of a voice stream (StartPlayCmd, StartRecCmd), as PlayStream and RecordStream use it.
  virtual int32_t StartPlayStream();
  virtual int32_t StartRecordStream();
  ///@}
  /// A stop request: the running Dial ends as stopped.
  virtual int32_t StopDialing();
  /// The end of a played stream (StopPlayCmd), as PlayStream uses it.
  virtual int32_t StopPlayStream();
  /// A stop request: the running PlayStream ends as stopped.
  virtual int32_t StopPlaying();
  /// The end of a recorded stream (StopRecCmd), as RecordStream uses it.
  virtual int32_t StopRecordStream();
  /// A stop request: the running RecordStream ends as stopped.
  virtual int32_t StopRecording();
  /// A stop request: the running Wait or WaitAnswer ends as stopped.
  virtual int32_t StopWaiting();
  /// Switches to data (Mode "0") or fax ("1", "2") mode.
  virtual int32_t SwitchToDataFax(const std::string& Mode);
  ///@{
  /// Leaves or enters voice mode (VoiceModeOffCmd, VoiceModeOnCmd).
  virtual int32_t VoiceModeOff();
  virtual int32_t VoiceModeOn();
  ///@}
  /// Waits for an event that ends waiting; TimeOut in ms, 0 = none.
  virtual int32_t Wait(uint32_t TimeOut);
  /// Waits for an answer line of Answers ("RING|VCON"); TimeOut in ms, 0 = none.
  virtual int32_t WaitAnswer(const std::string& Answers, uint32_t TimeOut);

  // After the 47: what a command set tells about the line.
  /// The voice format of the modem's data in Compression as this driver settles it (SetCompression);
  /// nullptr when the driver names none, as the base does: the modem then streams what it is set to.
  virtual const voice::TVoiceFormatInfo* LineVoiceFormat(int32_t Compression);
  /// The command that switches the modem's caller ID reports on; the base gives the standard one,
  /// "AT+VCID=1" (IS-101, V.253).
  virtual std::string CallerIdCommand() const;

  ///@{
  /// The class texts without an instance; each concrete driver declares its own.
  static std::string ClassDescription() { return {}; }
  static std::string ClassShortName() { return {}; }
  ///@}

  void Notification(classes::TComponent* AComponent, classes::TOperation Operation) override;

 protected:
  /// The body of every operation above that this class leaves without one: raises rtl::EAbstractError
  /// naming the class and Operation. TNoModem reports the call instead.
  virtual int32_t Unimplemented(std::string_view Operation);

 private:
  friend class TVoiceModem;  ///< sets and clears the modem link directly when its Driver link changes
  /// The private state (ModemDriverPrivate.h), so that it can change without changing this class.
  struct TPrivate;

  /// True, after the modem's Yield, when the linked modem would pass a report of Level to nobody.
  bool SkipDebugMsg(int32_t Level);

  std::unique_ptr<TPrivate> d_;
};

/// A kind of driver: its class texts, and a factory that creates a driver of its kind with an owner.
struct TModemDriverClass {
  std::string (*Description)() = nullptr;                         ///< the class's ClassDescription
  std::string (*ShortName)() = nullptr;                           ///< the class's ClassShortName
  TModemDriver* (*Create)(classes::TComponent* Owner) = nullptr;  ///< a new driver owned by Owner
};

/// The driver class of D, which declares static ClassDescription() and ClassShortName().
template <typename D>
const TModemDriverClass& DriverClassOf() {
  static_assert(std::is_base_of_v<TModemDriver, D>, "a driver class derives from TModemDriver");
  static const TModemDriverClass driverClass{
      &D::ClassDescription, &D::ClassShortName,
      [](classes::TComponent* Owner) -> TModemDriver* { return new D(Owner); }};  // the owner takes it
  return driverClass;
}

}  // namespace modem
