#pragma once
// A modem session as the host of a call handler: reports go to its console (the handler's lines on
// stdout, warnings and failures on stderr as "vmodem: ..."), an interrupt is the stop request, and
// files are played and recorded with the progress bars of play and record.
#include "calls/CallHost.h"
#include "session/ModemSession.h"

namespace session {

class TSessionCallHost : public calls::TCallHost {
 public:
  explicit TSessionCallHost(TModemSession& Session) : session_(Session) {}

  modem::TVoiceModem& Modem() override { return session_.Modem(); }
  bool DrivesModem() override { return session_.DrivesModem(); }
  bool ModemLost() const override { return session_.ModemLost(); }
  bool StopRequested() const override;
  void Tell(std::string_view Line) override { session_.Console().Out(Line); }
  void Waiting(std::string_view Text) override { session_.Console().Status(Text); }
  void Warn(std::string_view Line) override;
  bool Check(std::string_view Step, int32_t Result, calls::TExpect Expect) override {
    return session_.Check(Step, Result, Expect);
  }
  void ReportFailure(std::string_view Step, std::string_view Why) override {
    session_.ReportFailure(Step, Why);
  }
  void TakePendingEvents() override { session_.TakePendingEvents(); }
  void SetEventObserver(TEventObserver Observer) override { session_.SetEventObserver(std::move(Observer)); }
  bool SettingGiven(std::string_view Name) const override { return session_.SettingGiven(Name); }
  void SetOffHook(bool OffHook) override { session_.SetOffHook(OffHook); }
  bool OffHook() const override { return session_.OffHook(); }
  int32_t Play(std::string_view Step, const std::string& File) override;
  std::optional<calls::TRecording> Record(std::string_view Step, const std::string& File,
                                          rtl::UniqueFd Fd) override;
  std::string RecordingText(const calls::TRecording& Recording) const override;

 private:
  TModemSession& session_;
};

}  // namespace session
