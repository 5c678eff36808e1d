/*
 * Puts a fixed series of questions to the modem, keeps each reply, and settles on a driver name
 * that is later turned into a driver object. Product replies are judged first, and the voice mode
 * questions follow only when none of them matched. The name is the sole link between the two
 * steps: creation looks it up in the driver registry and ignores the stored answers.
 */
#include "modem/drivers/ModemIdentity.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "modem/drivers/DriverRegistry.h"
#include "modem/drivers/DriverTexts.h"
#include "modem/drivers/IS101.h"
#include "modem/drivers/InfoLines.h"
#include "modem/drivers/USRobotics.h"
#include "modem/drivers/V253.h"
#include "modem/engine/VoiceModem.h"
#include "platform/rtl/Text.h"

namespace modem {
namespace {

// The ATI0 answers of US Robotics voice modems (Sportster and Courier, 33.6 and 56K).
constexpr std::array<std::string_view, 6> kUsRoboticsProducts = {"3361", "3362", "3366",
                                                                 "5601", "5631", "5686"};

// The casts keep bytes above 127 from reaching tolower as negative values, for which its behaviour
// is undefined.
bool Contains(const std::string& Text, std::string_view Part) {
  return std::search(Text.begin(), Text.end(), Part.begin(), Part.end(), [](char A, char B) {
           return std::tolower(static_cast<unsigned char>(A)) == std::tolower(static_cast<unsigned char>(B));
         }) != Text.end();
}

bool NamesUsRobotics(const TModemAnswer& Answer) {
  for (const std::string& line : Answer.Lines) {
    // ATI0 must match a whole line, so "5601" counts but "56010" does not; the other commands are
    // searched for the maker's name anywhere in a line.
    if (Answer.Command == "ATI0" && std::ranges::find(kUsRoboticsProducts, line) != kUsRoboticsProducts.end())
      return true;
    if (Answer.Command != "ATI0" && (Contains(line, "U.S. Robotics") || Contains(line, "USRobotics")))
      return true;
  }
  return false;
}

}  // namespace

bool IsAutoModemName(std::string_view Name) { return rtl::SameText(Name, kAutoModemName); }

TModemIdentity IdentifyModem(TVoiceModem& Modem) {
  TModemIdentity identity;
  // The returned reference points into Answers and holds only until the next ask, whose push_back
  // may move the elements.
  const auto ask = [&](const std::string& Command) -> const TModemAnswer& {
    TModemAnswer answer{Command, false, {}};
    answer.Ok = QueryInfoLines(Modem, Command, answer.Lines);
    identity.Answers.push_back(std::move(answer));
    return identity.Answers.back();
  };
  bool usRobotics = false;
  for (const char* command : {"ATI0", "ATI3", "ATI9", "AT+GMI", "AT+GMM"})
    usRobotics = NamesUsRobotics(ask(command)) || usRobotics;
  if (usRobotics) {
    identity.Driver = TUSRobotics::ClassDescription();
  } else if (ask("AT+FCLASS=8").Ok) {
    const TModemAnswer& methods = ask("AT+VSM=?");
    // Driver is set before the next ask, which could leave methods dangling. An OK without any
    // lines counts as no method list and gives IS-101.
    identity.Driver =
        methods.Ok && !methods.Lines.empty() ? TV253::ClassDescription() : TIS101::ClassShortName();
    ask("AT+FCLASS=0");
  } else {
    identity.Driver = TIS101::ClassShortName();
  }
  Modem.DebugMsgFmt(3, texts::kIdentifiedDriver, identity.Driver);
  return identity;
}

TModemDriver* CreateIdentifiedDriver(const TModemIdentity& Identity, classes::TComponent* Owner) {
  const TModemDriverClass* driverClass = nullptr;
  if (FindModemDriver(Identity.Driver, driverClass)) return driverClass->Create(Owner);
  return new TIS101(Owner);  // IS-101 is the library's driver that no registry entry names
}

}  // namespace modem
