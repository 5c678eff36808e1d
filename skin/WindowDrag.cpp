/*
 * Moves a window along with the pointer by filtering the mouse events of one widget between Begin
 * and the release of the left button.
 */
#include "skin/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>

namespace skin {

TWindowDrag::TWindowDrag(QWidget& Handle) : handle_(Handle) { handle_.installEventFilter(this); }

void TWindowDrag::Begin(QPointF GlobalPress) {
  pressGlobal_ = GlobalPress;
  // Each move is measured from this start, so rounding does not add up: window at 20, 10, press at
  // 100, 50 and pointer at 130, 45 put the window at 50, 5.
  windowStart_ = handle_.window()->pos();
  active_ = true;
}

bool TWindowDrag::eventFilter(QObject* Watched, QEvent* Event) {
  if (!active_ || Watched != &handle_) return false;
  if (Event->type() == QEvent::MouseMove) {
    const auto* mouse = static_cast<QMouseEvent*>(Event);
    // A release that went elsewhere (a dialog took the grab) ends the move too.
    if (!(mouse->buttons() & Qt::LeftButton))
      active_ = false;
    else
      handle_.window()->move(windowStart_ + (mouse->globalPosition() - pressGlobal_).toPoint());
  } else if (Event->type() == QEvent::MouseButtonRelease) {
    if (static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) active_ = false;
  }
  // False lets the widget still handle the event itself.
  return false;
}

}  // namespace skin
