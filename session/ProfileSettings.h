#pragma once
// The settings of a modem profile by name, through the profile's published-property table, so that
// every setting can be changed and shown without a list of its own here.
#include <string>
#include <string_view>
#include <vector>

#include "modem/support/ModemProfile.h"

namespace session {

// Sets the setting Name (ASCII case ignored) from Text: a number (decimal or $hex), a Boolean
// (true/false, yes/no, on/off, 1/0) or any text, by the setting's kind. Throws EUsageError naming the
// setting or the value it does not understand, or one outside the setting's range (no negative
// delay, time-out, length or size).
void SetProfileSetting(modem::TModemProfile& Profile, std::string_view Name, std::string_view Text);
// Every setting as NAME=VALUE, in published order.
std::vector<std::string> ProfileSettingLines(const modem::TModemProfile& Profile);

}  // namespace session
