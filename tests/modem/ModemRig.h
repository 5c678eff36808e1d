#pragma once
// TModemRig: a voice modem on a scripted pseudo-terminal, with a profile of short delays (no command
// delay, 1 ms polls, a one-second port time-out) and every debug message recorded. The port is opened
// in the constructor; tests script the peer and call the modem.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modem/engine/VoiceModem.h"
#include "platform/classes/Component.h"
#include "tests/support/PtyPeer.h"

namespace modem::testkit {

using testsupport::TPtyPeer;

struct TDebugMessage {
  int32_t Level;
  std::string Text;
  bool operator==(const TDebugMessage&) const = default;
};

class TModemRig {
 public:
  TModemRig();

  TVoiceModem& Modem() { return *modem_; }
  TPtyPeer& Peer() { return peer_; }

  // Every debug message so far, in order.
  const std::vector<TDebugMessage>& Messages() const { return messages_; }
  bool HasMessage(int32_t Level, std::string_view Text) const;
  // The texts of the messages of one level.
  std::vector<std::string> MessagesAt(int32_t Level) const;
  void ClearMessages() { messages_.clear(); }

 private:
  TPtyPeer peer_;
  classes::TOwned<TVoiceModem> modem_;
  std::vector<TDebugMessage> messages_;
};

}  // namespace modem::testkit
