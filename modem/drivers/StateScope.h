#pragma once
// TStateScope: a driver operation's activity. It sets the voice modem's State when the operation
// enters its loop and puts it back to stIdle on every way out, an exception included; End does that
// early where the operation still has work to do in the idle state.
//
// Used on the thread that runs the driver operation.
#include <cstdint>

#include "modem/engine/VoiceModem.h"

namespace modem {

class TStateScope {
 public:
  TStateScope(TVoiceModem& Modem, int32_t State) : modem_(Modem) { modem_.SetState(State); }
  ~TStateScope() { End(); }
  TStateScope(const TStateScope&) = delete;
  TStateScope& operator=(const TStateScope&) = delete;

  void End() {
    if (ended_) return;
    ended_ = true;
    modem_.SetState(stIdle);
  }

 private:
  TVoiceModem& modem_;
  bool ended_ = false;
};

}  // namespace modem
