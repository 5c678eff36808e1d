/*
 * Sets up a voice modem on a pseudo-terminal for tests and searches the debug messages it has
 * recorded.
 */
#include "tests/modem/ModemRig.h"

#include <stdexcept>

#include "modem/support/CommPort.h"
#include "modem/support/ModemProfile.h"

namespace modem::testkit {

TModemRig::TModemRig() : modem_(classes::MakeOwned<TVoiceModem>(nullptr)) {
  TModemProfile& profile = *modem_->Profile();
  profile.CommandDelay = 0;
  profile.PortReadDelay = 1;
  profile.PortWriteDelay = 1;
  profile.PortStatusDelay = 1;
  profile.PortTimeOut = 1;
  // Hooked up before Open, so messages raised while the port opens are recorded too.
  modem_->OnDebugMsg = [this](classes::TObject*, int32_t Level, const std::string& S) {
    messages_.push_back({Level, S});
  };
  modem_->Port()->DeviceName = peer_.DeviceName();
  // Throwing here makes a test fail at set-up with the port's own error, before it talks to a
  // closed port.
  if (modem_->Open() != 0)
    throw std::runtime_error("the rig's port did not open: " + modem_->Port()->LastOpenError());
}

bool TModemRig::HasMessage(int32_t Level, std::string_view Text) const {
  // The whole text has to match, not just a part of it.
  for (const TDebugMessage& m : messages_)
    if (m.Level == Level && m.Text == Text) return true;
  return false;
}

std::vector<std::string> TModemRig::MessagesAt(int32_t Level) const {
  std::vector<std::string> texts;
  for (const TDebugMessage& m : messages_)
    if (m.Level == Level) texts.push_back(m.Text);
  return texts;
}

}  // namespace modem::testkit
