#pragma once
/// \file
/// TNoModem: the driver for no modem at all, and the base of the real drivers. Every operation that
/// TModemDriver leaves without a body reports that it was called (level 4), sets the voice modem's
/// LastError to 1 and returns -1, so an operation that a real driver does not implement fails in this
/// defined way. It sends nothing and makes no modem check; without a voice modem the report goes
/// nowhere and only -1 remains. It is not entered in the driver registry.
///
/// No threads of its own.
#include "modem/drivers/ModemDriver.h"

namespace modem {

/// The driver for no modem at all, and the base of the real drivers (see NoModem.h).
class TNoModem : public TModemDriver {
  VELMORA_CLASS_INFO()

 public:
  using TModemDriver::TModemDriver;

  int32_t AnswerPhone() override;
  int32_t Beep(int32_t Frequency, int32_t Length) override;
  int32_t Dial(const std::string& Number) override;
  int32_t HandleDLE(char Code) override;
  int32_t HandleEvent(int32_t Event, TEventData& Data) override;
  int32_t HangUp() override;
  int32_t Init() override;
  int32_t InitVoice() override;
  std::string Description() const override { return ClassDescription(); }
  std::string ShortName() const override { return ClassShortName(); }
  int32_t PlayDTMF(const std::string& Digits) override;
  int32_t PlayStream(rtl::TStream& Stream, int32_t BitRate) override;
  int32_t RecordStream(rtl::TStream& Stream, int32_t BitRate) override;
  int32_t RestoreVoiceMode() override;
  int32_t SetCompression(int32_t& Compression, int32_t& SampleRate, int32_t& BitsPerSample) override;
  int32_t SetDevice(int32_t Device) override;
  int32_t StartPlayStream() override;
  int32_t StartRecordStream() override;
  int32_t StopDialing() override;
  int32_t StopPlayStream() override;
  int32_t StopPlaying() override;
  int32_t StopRecordStream() override;
  int32_t StopRecording() override;
  int32_t StopWaiting() override;
  int32_t SwitchToDataFax(const std::string& Mode) override;
  int32_t VoiceModeOff() override;
  int32_t VoiceModeOn() override;
  int32_t Wait(uint32_t TimeOut) override;
  int32_t WaitAnswer(const std::string& Answers, uint32_t TimeOut) override;

  static std::string ClassDescription();  ///< "Serial Port"
  static std::string ClassShortName();    ///< "None"

 private:
  /// The report, LastError 1, -1.
  int32_t NotImplemented(std::string_view Text);
};

}  // namespace modem
