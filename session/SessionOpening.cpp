// TModemSession's opening of the port and recovery of the modem, and its end after a stop.
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "modem/drivers/ModemIdentity.h"
#include "modem/support/CommPort.h"
#include "session/ModemSession.h"

namespace session {
namespace {

// The open's report, with the system's reason; a device that the user may not open gets the way in.
std::string PortOpenFailure(const std::string& Device, const std::string& Report) {
  std::string why = Report.empty() ? "the modem port could not be opened" : Report;
  if (Device.empty() || ::access(Device.c_str(), R_OK | W_OK) == 0 || errno != EACCES) return why;
  // Serial devices belong to the group dialout on Debian; another group names itself.
  std::string group = "dialout";
  struct stat info {};
  if (::stat(Device.c_str(), &info) == 0 && info.st_gid != 0)
    if (const ::group* entry = ::getgrgid(info.st_gid)) group = entry->gr_name;
  return why + " (the device is for the members of the group " + group + ": sudo adduser $USER " + group +
         ", then log in again)";
}

}  // namespace

bool TModemSession::Open(std::string_view Command) {
  if (opened_) return true;
  if (!options_.Device.empty()) modem_->Port()->DeviceName = options_.Device;
  // The voice modem reports the system's reason.
  if (modem_->Open() != modem::mrOk) {
    ReportFailure(Command, PortOpenFailure(modem_->Port()->DeviceName, lastErrorReport_));
    return false;
  }
  opened_ = true;
  return RecoverModem(Command);
}

bool TModemSession::RecoverModem(std::string_view Command) {
  // A modem of the auto kind is asked which command set it speaks once it is back in command mode.
  const bool identifying = modem::IsAutoModemName(Profile().ModemName);
  if (!identifying && !DrivesModem()) return true;
  bool echoes = false;
  if (modem_->Recover(&echoes) != modem::mrOk) {
    if (!StopRequested())
      ReportFailure(Command, "the modem does not answer AT: is it switched on and connected to " +
                                 modem_->Port()->DeviceName + "?");
    return false;
  }
  if (!SettingGiven("CommandEcho"))
    Profile().CommandEcho = echoes;
  else if (Profile().CommandEcho != echoes && !SwitchEcho(Command, echoes))
    return false;
  if (identifying && !DrivesModem()) return true;
  // A run that ended in the middle of a call (killed, crashed, the power gone) left the line off hook:
  // no call would reach this one.
  return Check(Command, modem_->HangUp(), TExpect::Zero);
}

bool TModemSession::SwitchEcho(std::string_view Command, bool Echoes) {
  // An earlier run left the echo otherwise than CommandEcho says (a US Robotics play switches it off):
  // the switch itself is exchanged as the modem echoes now.
  const bool wanted = Profile().CommandEcho;
  Profile().CommandEcho = Echoes;
  const int32_t result = modem_->Command(wanted ? "ATE1" : "ATE0", "OK");
  Profile().CommandEcho = wanted;
  return Check(Command, result, TExpect::Alternative);
}

void TModemSession::EndStopped(std::string_view Command) {
  ReportFailure(Command, "interrupted");
  stop_.SetEnding();
  if (!opened_ || modemLost_ || !HasDriver()) return;
  modem_->WaitsCancelled = false;
  // Recover sends the command set's stops of playing and recording, in case one is still running.
  if (DrivesModem()) modem_->Recover();
  if (offHook_ && modem_->HangUp() == modem::mrOk) offHook_ = false;
  TakePendingEvents();
}

}  // namespace session
