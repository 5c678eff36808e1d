// TVoiceModem: the requests that reach the driver and the stop wrappers.
#include "modem/drivers/ModemDriver.h"
#include "modem/engine/VoiceModem.h"
#include "modem/engine/VoiceModemPrivate.h"

namespace modem {

// Each request checks for a driver under its own name and calls the driver operation of that name.
template <typename F>
auto TVoiceModem::ToDriver(std::string_view Name, F&& Call,
                           decltype(Call(std::declval<TModemDriver&>())) Missing) {
  // A linked driver is the common case: the check only when there is none yet.
  return d_->driver || CheckDriver(Name, Report::Yes) ? Call(*d_->driver) : Missing;
}

int32_t TVoiceModem::HandleDLE(char Code) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.HandleDLE(Code); });
}
int32_t TVoiceModem::StopDialing() {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.StopDialing(); });
}
int32_t TVoiceModem::StopPlaying() {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.StopPlaying(); });
}
int32_t TVoiceModem::StopRecording() {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.StopRecording(); });
}
int32_t TVoiceModem::StopWaiting() {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.StopWaiting(); });
}

int32_t TVoiceModem::Stop() {
  switch (State()) {
    case stDialing:
      return StopDialing();
    case stPlaying:
      return StopPlaying();
    case stRecording:
      return StopRecording();
    case stWaiting:
      return StopWaiting();
  }
  LastError = leNone;
  return mrOk;
}

int32_t TVoiceModem::AnswerPhone() {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.AnswerPhone(); });
}
int32_t TVoiceModem::Beep(int32_t Frequency, int32_t Length) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.Beep(Frequency, Length); });
}
int32_t TVoiceModem::Dial(const std::string& Number) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.Dial(Number); });
}
int32_t TVoiceModem::HangUp() {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.HangUp(); });
}
int32_t TVoiceModem::Init() {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.Init(); });
}
int32_t TVoiceModem::InitVoice() {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.InitVoice(); });
}
int32_t TVoiceModem::PlayDTMF(const std::string& Digits) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.PlayDTMF(Digits); });
}
int32_t TVoiceModem::PlayStream(rtl::TStream& Stream, int32_t BitRate) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.PlayStream(Stream, BitRate); });
}
int32_t TVoiceModem::RecordStream(rtl::TStream& Stream, int32_t BitRate) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.RecordStream(Stream, BitRate); });
}
int32_t TVoiceModem::RestoreVoiceMode() {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.RestoreVoiceMode(); });
}
int32_t TVoiceModem::SetCompression(int32_t& Compression, int32_t& SampleRate, int32_t& BitsPerSample) {
  return ToDriver(__func__,
                  [&](TModemDriver& d) { return d.SetCompression(Compression, SampleRate, BitsPerSample); });
}
int32_t TVoiceModem::SetDevice(int32_t Device) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.SetDevice(Device); });
}
int32_t TVoiceModem::StartPlayStream() {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.StartPlayStream(); });
}
int32_t TVoiceModem::StartRecordStream() {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.StartRecordStream(); });
}
int32_t TVoiceModem::StopPlayStream() {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.StopPlayStream(); });
}
int32_t TVoiceModem::StopRecordStream() {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.StopRecordStream(); });
}
int32_t TVoiceModem::SwitchToDataFax(const std::string& Mode) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.SwitchToDataFax(Mode); });
}
int32_t TVoiceModem::VoiceModeOff() {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.VoiceModeOff(); });
}
int32_t TVoiceModem::VoiceModeOn() {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.VoiceModeOn(); });
}
int32_t TVoiceModem::Wait(uint32_t TimeOut) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.Wait(TimeOut); });
}
int32_t TVoiceModem::WaitAnswer(const std::string& Answers, uint32_t TimeOut) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.WaitAnswer(Answers, TimeOut); });
}
int32_t TVoiceModem::DataLengthToTime(int32_t Compression, int32_t SampleRate, int32_t BitsPerSample,
                                      int32_t ByteCount) {
  return ToDriver(__func__, [&](TModemDriver& d) {
    return d.DataLengthToTime(Compression, SampleRate, BitsPerSample, ByteCount);
  });
}

int32_t TVoiceModem::CompressionFromName(const std::string& Name) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.CompressionFromName(Name); });
}
std::string TVoiceModem::CompressionName(int32_t Value) {
  return ToDriver(
      __func__, [&](TModemDriver& d) { return d.CompressionName(Value); }, std::string());
}
int32_t TVoiceModem::EnumCompressions(const TIdentNameProc& Proc) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.EnumCompressions(Proc); });
}
int32_t TVoiceModem::GetCompressionNames(rtl::TStringList& List) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.GetCompressionNames(List); });
}
int32_t TVoiceModem::DeviceFromName(const std::string& Name) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.DeviceFromName(Name); });
}
std::string TVoiceModem::DeviceName(int32_t Value) {
  return ToDriver(
      __func__, [&](TModemDriver& d) { return d.DeviceName(Value); }, std::string());
}
int32_t TVoiceModem::EnumDevices(const TIdentNameProc& Proc) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.EnumDevices(Proc); });
}
int32_t TVoiceModem::GetDeviceNames(rtl::TStringList& List) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.GetDeviceNames(List); });
}
int32_t TVoiceModem::EnumPlayDevices(const TIdentNameProc& Proc) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.EnumPlayDevices(Proc); });
}
int32_t TVoiceModem::GetPlayDeviceNames(rtl::TStringList& List) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.GetPlayDeviceNames(List); });
}
int32_t TVoiceModem::EnumRecordDevices(const TIdentNameProc& Proc) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.EnumRecordDevices(Proc); });
}
int32_t TVoiceModem::GetRecordDeviceNames(rtl::TStringList& List) {
  return ToDriver(__func__, [&](TModemDriver& d) { return d.GetRecordDeviceNames(List); });
}

}  // namespace modem
