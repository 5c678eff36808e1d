#pragma once
// Finding out which command set a modem speaks: it is asked who it is (ATI0, ATI3, ATI9, AT+GMI,
// AT+GMM) and, unless that names a US Robotics modem, whether it takes voice mode (AT+FCLASS=8) and
// lists voice methods (AT+VSM=?): V.253 when both answer, IS-101 otherwise. A profile whose ModemName is
// "auto" has the voice modem do this when it first needs its driver on an open port.
#include <string>
#include <string_view>
#include <vector>

namespace classes {
class TComponent;
}

namespace modem {

class TModemDriver;
class TVoiceModem;

inline constexpr std::string_view kAutoModemName = "auto";
bool IsAutoModemName(std::string_view Name);  // ASCII case ignored

struct TModemAnswer {
  std::string Command;
  bool Ok = false;  // OK, not ERROR or silence
  std::vector<std::string> Lines;
};

struct TModemIdentity {
  std::vector<TModemAnswer> Answers;  // in the order asked
  std::string Driver;                 // "US Robotics", "V.253" or "IS-101"
};

// Asks over Modem's open port; the modem is left in data mode (AT+FCLASS=0) when it was switched.
TModemIdentity IdentifyModem(TVoiceModem& Modem);
// A new driver of the kind Identity names, owned by Owner.
TModemDriver* CreateIdentifiedDriver(const TModemIdentity& Identity, classes::TComponent* Owner);

}  // namespace modem
