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
  return d_->Driver || CheckDriver(Name, Report::Yes) ? Call(*d_->Driver) : Missing;
}

// Name and call are passed separately because __func__ has to be evaluated here: inside the lambda
// it would name the lambda's call operator, and CheckDriver would get that instead of "HandleDLE".
// The by-reference captures are sound since ToDriver runs the lambda before it returns and does
// not keep it.
int32_t TVoiceModem::HandleDLE(char Code) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.HandleDLE(Code); });
}
int32_t TVoiceModem::StopDialing() {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.StopDialing(); });
}
int32_t TVoiceModem::StopPlaying() {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.StopPlaying(); });
}
// Can be entered while RecordStream is still running: TStoppingSink calls it from its Write when
// the sink takes less than a whole piece. RecordFromLine calls it again after RecordStream returns
// anything but mrStopped, so one recording may see two calls.
int32_t TVoiceModem::StopRecording() {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.StopRecording(); });
}
int32_t TVoiceModem::StopWaiting() {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.StopWaiting(); });
}

// Picks the stop request from the current state and goes through the wrappers above, so the driver
// check still applies and reports the specific request, such as "StopPlaying", not "Stop". A state
// without a case here falls out of the switch and reports success with nothing sent to the driver;
// a new stoppable state therefore needs its own case.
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
  // With nothing to stop the call succeeds, and an error left by an earlier request must not look
  // like the result of this one.
  LastError = leNone;
  return mrOk;
}

int32_t TVoiceModem::AnswerPhone() {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.AnswerPhone(); });
}
int32_t TVoiceModem::Beep(int32_t Frequency, int32_t Length) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.Beep(Frequency, Length); });
}
int32_t TVoiceModem::Dial(const std::string& Number) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.Dial(Number); });
}
int32_t TVoiceModem::HangUp() {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.HangUp(); });
}
// The driver check is not tied to this request: whichever request comes first without a linked
// driver goes through CheckDriver.
int32_t TVoiceModem::Init() {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.Init(); });
}
int32_t TVoiceModem::InitVoice() {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.InitVoice(); });
}
int32_t TVoiceModem::PlayDTMF(const std::string& Digits) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.PlayDTMF(Digits); });
}
// Belongs between StartPlayStream and StopPlayStream, as PlayOnLine calls them. BitRate is the
// rate on the line in bits a second, which for packed formats differs from sample rate times
// sample size.
int32_t TVoiceModem::PlayStream(rtl::TStream& Stream, int32_t BitRate) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.PlayStream(Stream, BitRate); });
}
int32_t TVoiceModem::RecordStream(rtl::TStream& Stream, int32_t BitRate) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.RecordStream(Stream, BitRate); });
}
int32_t TVoiceModem::RestoreVoiceMode() {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.RestoreVoiceMode(); });
}
// The three arguments go both ways: the driver works on the caller's own variables.
// SelectVoiceFormat passes BitsPerSample as 0 and reads the settled values back, but only after
// mrOk. Without a driver they stay as they were.
int32_t TVoiceModem::SetCompression(int32_t& Compression, int32_t& SampleRate, int32_t& BitsPerSample) {
  return ToDriver(__func__,
                  [&](TModemDriver& D) { return D.SetCompression(Compression, SampleRate, BitsPerSample); });
}
int32_t TVoiceModem::SetDevice(int32_t Device) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.SetDevice(Device); });
}
int32_t TVoiceModem::StartPlayStream() {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.StartPlayStream(); });
}
// When this fails, RecordFromLine returns at once and calls neither StopRecording nor
// StopRecordStream.
int32_t TVoiceModem::StartRecordStream() {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.StartRecordStream(); });
}
int32_t TVoiceModem::StopPlayStream() {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.StopPlayStream(); });
}
int32_t TVoiceModem::StopRecordStream() {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.StopRecordStream(); });
}
int32_t TVoiceModem::SwitchToDataFax(const std::string& Mode) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.SwitchToDataFax(Mode); });
}
int32_t TVoiceModem::VoiceModeOff() {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.VoiceModeOff(); });
}
int32_t TVoiceModem::VoiceModeOn() {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.VoiceModeOn(); });
}
int32_t TVoiceModem::Wait(uint32_t TimeOut) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.Wait(TimeOut); });
}
int32_t TVoiceModem::WaitAnswer(const std::string& Answers, uint32_t TimeOut) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.WaitAnswer(Answers, TimeOut); });
}
// LineBitRate derives the line rate from this: if 1000000 bytes last 526315 ms, it gets 1000000 *
// 8 * 1000 / 526315 = 15200 bits a second. On a result of zero or less it falls back to sample
// rate times bits per sample.
int32_t TVoiceModem::DataLengthToTime(int32_t Compression, int32_t SampleRate, int32_t BitsPerSample,
                                      int32_t ByteCount) {
  return ToDriver(__func__, [&](TModemDriver& D) {
    return D.DataLengthToTime(Compression, SampleRate, BitsPerSample, ByteCount);
  });
}

int32_t TVoiceModem::CompressionFromName(const std::string& Name) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.CompressionFromName(Name); });
}
// The fallback is given explicitly because the result is text: without a driver the caller gets an
// empty string, not a result code.
std::string TVoiceModem::CompressionName(int32_t Value) {
  return ToDriver(
      __func__, [&](TModemDriver& D) { return D.CompressionName(Value); }, std::string());
}
int32_t TVoiceModem::EnumCompressions(const TIdentNameProc& Proc) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.EnumCompressions(Proc); });
}
int32_t TVoiceModem::GetCompressionNames(rtl::TStringList& List) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.GetCompressionNames(List); });
}
int32_t TVoiceModem::DeviceFromName(const std::string& Name) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.DeviceFromName(Name); });
}
std::string TVoiceModem::DeviceName(int32_t Value) {
  return ToDriver(
      __func__, [&](TModemDriver& D) { return D.DeviceName(Value); }, std::string());
}
// Without a driver Proc is not called at all, and the result is the only sign of it.
int32_t TVoiceModem::EnumDevices(const TIdentNameProc& Proc) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.EnumDevices(Proc); });
}
int32_t TVoiceModem::GetDeviceNames(rtl::TStringList& List) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.GetDeviceNames(List); });
}
int32_t TVoiceModem::EnumPlayDevices(const TIdentNameProc& Proc) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.EnumPlayDevices(Proc); });
}
int32_t TVoiceModem::GetPlayDeviceNames(rtl::TStringList& List) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.GetPlayDeviceNames(List); });
}
int32_t TVoiceModem::EnumRecordDevices(const TIdentNameProc& Proc) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.EnumRecordDevices(Proc); });
}
// List goes to the driver as it is; nothing is cleared here, and without a driver it keeps its
// earlier contents.
int32_t TVoiceModem::GetRecordDeviceNames(rtl::TStringList& List) {
  return ToDriver(__func__, [&](TModemDriver& D) { return D.GetRecordDeviceNames(List); });
}

}  // namespace modem
