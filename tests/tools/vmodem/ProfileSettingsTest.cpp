// --set in-process: each number is checked against the range of what it means.
#include "session/ProfileSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/classes/Component.h"
#include "session/UsageError.h"

namespace vmodem_test {
namespace {

// Value is kept as text, the form --set takes it in, so a case can also use a notation such as
// $FFFFFFFF.
struct TSettingCase {
  const char* Name;
  const char* Value;
  bool Accepted;
};

// The lower limit differs from setting to setting: RecMaxLen takes 0 where PortInBuffSize does
// not, and TransmitGain takes -1 but refuses -2.
TEST(ProfileSettings, RefusesNumbersOutsideTheirSettingsRange) {
  const TSettingCase cases[] = {
      {"RecMaxLen", "0", true},
      {"RecMaxLen", "-3", false},
      {"PlayMaxLen", "-1", false},
      {"PortTimeOut", "-1", false},
      {"CommandDelay", "-100", false},
      {"DialTimeOut", "-5", false},
      {"PortReadDelay", "$FFFFFFFF", false},  // -1 in hexadecimal
      {"BeepLength", "-1", false},
      {"PortInBuffSize", "0", false},
      {"PortDataBits", "9", false},
      {"PortDataBits", "7", true},
      {"TransmitGain", "-1", true},
      {"TransmitGain", "-2", false},
      {"Port", "0", false},
      {"RecDevice", "2", true},
      {"BeepFrequency", "933", true},
  };
  for (const TSettingCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + "=" + c.Value);
    // A new profile for each case keeps an earlier value from influencing a later one.
    auto profile = classes::MakeOwned<modem::TModemProfile>(nullptr);
    if (c.Accepted) {
      EXPECT_NO_THROW(session::SetProfileSetting(*profile, c.Name, c.Value));
      continue;
    }
    // Caught by hand because the message is checked too. A failure here does not end the loop, so
    // the remaining cases still run.
    try {
      session::SetProfileSetting(*profile, c.Name, c.Value);
      ADD_FAILURE() << "accepted";
    } catch (const session::EUsageError& e) {
      // For Port=0 the message must hold "--set Port: " and also "out of range", which tells this
      // refusal from one for another reason.
      EXPECT_NE(e.Message().find(std::string("--set ") + c.Name + ": "), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find("out of range"), std::string::npos) << e.Message();
    }
  }
}

}  // namespace
}  // namespace vmodem_test
