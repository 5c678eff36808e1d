/*
 * Runs the commands that print the known drivers, the modem's identity, the driver's name lists
 * and the profile settings, and those that save the profile or pause. Each runner takes what it
 * needs from the session, prints its results through the console's Out and returns whether it
 * succeeded. The four list commands share PrintList, which receives the TVoiceModem methods to
 * call as member pointers. Failures go through Session.Check or ReportFailure, except that
 * RunIdentify returns false without a report after an interrupt.
 */
#include "tools/vmodem/CommandRunners.h"

#include <algorithm>
#include <string>

#include "modem/drivers/ModemIdentity.h"
#include "modem/support/CommPort.h"
#include "platform/registry/RegIniFile.h"
#include "platform/rtl/EscapedText.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Ticks.h"
#include "session/DriverChoice.h"
#include "session/Interrupt.h"
#include "session/ProfileSettings.h"
#include "tools/vmodem/Session.h"

namespace vmodem {
namespace {

using TListOperation = int32_t (modem::TVoiceModem::*)(rtl::TStringList&);
using TValueOperation = int32_t (modem::TVoiceModem::*)(const std::string&);

// Prints "NUMBER  NAME" for every name of one of the driver's lists.
bool PrintList(TSession& Session, const TCommandCall& Call, TListOperation List, TValueOperation ValueOf) {
  modem::TVoiceModem& modem = Session.Modem();
  rtl::TStringList names;
  const int32_t count = (modem.*List)(names);
  // A negative count is a result code rather than a length. It can never be the zero that Check is
  // told to expect, so the command fails with that code.
  if (count < 0) return Session.Check(Call.Name(), count, TExpect::Zero);
  // The number printed is what ValueOf gives for the name, not the position in the list.
  for (const std::string& name : names.Items())
    Session.Console().Out(rtl::Format("%3d  %s", (modem.*ValueOf)(name), name));
  // An empty list still counts as success; the remark goes to Err so that the regular output holds
  // nothing but list lines.
  if (count == 0) Session.Console().Err(std::string(Call.Name()) + ": the driver has none");
  return true;
}

}  // namespace

// Sleeps in slices of at most 20 ms so that an interrupt is noticed soon and not only at the end.
// It returns true even when cut short.
bool RunSleep(TSession&, const TCommandCall& Call) {
  constexpr uint32_t kSlice = 20;
  const uint32_t total = static_cast<uint32_t>(Call.CountArg(0));
  const uint32_t start = rtl::GetTickCount();
  // The time passed is measured from the start instead of adding up slices, so oversleeping does
  // not accumulate. The loop condition also keeps total - passed from wrapping below zero. With 50
  // ms and exact sleeps the slices are 20, 20 and 10.
  for (uint32_t passed = 0; passed < total && !session::Interrupted(); passed = rtl::TicksSince(start))
    rtl::Sleep(std::min(kSlice, total - passed));
  return true;
}

bool RunDrivers(TSession& Session, const TCommandCall&) {
  for (const session::TDriverChoice& choice : session::DriverChoices())
    Session.Console().Out(rtl::Format("%-12s %s", choice.Name, choice.Description));
  return true;
}

bool RunIdentify(TSession& Session, const TCommandCall& Call) {
  const modem::TModemIdentity identity = modem::IdentifyModem(Session.Modem());
  if (session::Interrupted()) return false;  // the run says so on its way out
  // Every modem ends ATI0 and its like with OK; a device that never does is none, whatever it sends.
  if (std::none_of(identity.Answers.begin(), identity.Answers.end(),
                   [](const modem::TModemAnswer& Answer) { return Answer.Ok; })) {
    // An empty last answer tells a silent device from one that sent something other than a modem's
    // reply.
    const std::string& last = Session.LastAnswer();
    Session.ReportFailure(Call.Name(),
                          "no answer ended in OK: the device on " + Session.Modem().Port()->DeviceName +
                              " is not a modem" +
                              (last.empty() ? " (it sent nothing)" : " (its last line: " + last + ")"));
    return false;
  }
  // Every query leaves at least one line of output: "(no OK)" when it failed, the lines it
  // brought, or a bare "OK" when it succeeded without any.
  for (const modem::TModemAnswer& answer : identity.Answers) {
    if (!answer.Ok) Session.Console().Out(answer.Command + ": (no OK)");
    for (const std::string& line : answer.Lines)
      Session.Console().Out(answer.Command + ": " + rtl::EscapedText(line));
    if (answer.Ok && answer.Lines.empty()) Session.Console().Out(answer.Command + ": OK");
  }
  Session.Console().Out("driver: " + identity.Driver);
  return true;
}

bool RunDevices(TSession& Session, const TCommandCall& Call) {
  return PrintList(Session, Call, &modem::TVoiceModem::GetDeviceNames, &modem::TVoiceModem::DeviceFromName);
}

// The numbers come from DeviceFromName as in RunDevices, so a device has the same number in all
// three device lists.
bool RunPlayDevices(TSession& Session, const TCommandCall& Call) {
  return PrintList(Session, Call, &modem::TVoiceModem::GetPlayDeviceNames,
                   &modem::TVoiceModem::DeviceFromName);
}

bool RunRecordDevices(TSession& Session, const TCommandCall& Call) {
  return PrintList(Session, Call, &modem::TVoiceModem::GetRecordDeviceNames,
                   &modem::TVoiceModem::DeviceFromName);
}

bool RunCompressions(TSession& Session, const TCommandCall& Call) {
  return PrintList(Session, Call, &modem::TVoiceModem::GetCompressionNames,
                   &modem::TVoiceModem::CompressionFromName);
}

bool RunProfile(TSession& Session, const TCommandCall&) {
  for (const std::string& line : session::ProfileSettingLines(Session.Profile())) Session.Console().Out(line);
  return true;
}

bool RunSave(TSession& Session, const TCommandCall& Call) {
  const std::string& key = Call.Arg(0);
  try {
    Session.Profile().SaveToRegistry(registry::HKEY_CURRENT_USER, key);
    // A key that cannot be created is left silently by the profile.
    registry::TRegIniFile registry;
    // The root must be set before KeyExists, so that the key is looked up under the same root the
    // profile was saved to.
    registry.SetRootKey(registry::HKEY_CURRENT_USER);
    if (registry.KeyExists(key)) return true;
    Session.ReportFailure(Call.Name(), "the registry refused the key HKEY_CURRENT_USER\\" + key);
  } catch (const rtl::Exception& e) {
    Session.ReportFailure(Call.Name(), e.Message());
  }
  return false;
}

}  // namespace vmodem
