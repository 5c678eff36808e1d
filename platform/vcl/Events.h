#pragma once
// The event types of controls. A handler gets the component that raised the event as Sender.
#include <cstdint>
#include <functional>

#include "platform/classes/Persistent.h"

namespace vcl {

using classes::TNotifyEvent;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Keys and buttons held during a mouse event.
using TShiftState = uint32_t;
enum TShiftStateFlag : uint32_t {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
  ssDouble = 1u << 6,
};

using TMouseEvent =
    std::function<void(classes::TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(classes::TObject* Sender, TShiftState Shift, int X, int Y)>;

}  // namespace vcl
