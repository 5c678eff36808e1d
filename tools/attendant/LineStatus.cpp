/*
 * Turns a line's state into a fixed English phrase; the views point at string literals, so they
 * stay valid for the whole run.
 */
#include "tools/attendant/LineStatus.h"

namespace attendant {

std::string_view StateName(TLineState State) {
  switch (State) {
    case TLineState::Starting:
      return "starting";
    case TLineState::Ready:
      return "ready";
    case TLineState::InCall:
      return "in a call";
    case TLineState::WaitingForDevice:
      return "waiting for its device";
    case TLineState::Failed:
      return "failed";
  }
  return "starting";
}

}  // namespace attendant
