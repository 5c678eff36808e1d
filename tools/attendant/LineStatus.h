#pragma once
// What a line of the attendant is doing, for the service's readiness, its log and the web page.
#include <string>
#include <string_view>

namespace attendant {

enum class TLineState {
  Starting,          // opening its device and initialising the modem
  Ready,             // waiting for a call
  InCall,            // a call rings or is under way
  WaitingForDevice,  // the device is not there (yet, or any more)
  Failed,            // it cannot serve calls until the configuration changes (the reason in LastError)
};

// "starting", "ready", "in a call", "waiting for its device", "failed".
std::string_view StateName(TLineState State);

struct TLineStatus {
  std::string Name;    // [line NAME]
  std::string Device;  // as configured (a path or auto), or the device auto found
  TLineState State = TLineState::Starting;
  std::string LastError;  // the last failure of the line; empty: none
};

}  // namespace attendant
