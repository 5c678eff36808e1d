/*
 * Holds back one piece of work until an application-wide event filter sees the window's paint or
 * some input. Both ways, and a direct call from outside, end in Finish, where an empty work_ marks
 * the work as done.
 */
#include "shell/LateStart.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

namespace shell {
namespace {

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

LateStart::LateStart(QWidget& window, std::function<void()> work) : window_(window), work_(std::move(work)) {
  QCoreApplication::instance()->installEventFilter(this);
}

LateStart::~LateStart() {
  if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

void LateStart::Finish() {
  if (!work_) return;
  QCoreApplication::instance()->removeEventFilter(this);
  // Emptied before the call, so a Finish reached again from inside the work, or queued by a second
  // paint, does nothing.
  const std::function<void()> work = std::exchange(work_, {});
  work();
}

bool LateStart::eventFilter(QObject* watched, QEvent* event) {
  if (!work_) return false;
  if (IsInput(event->type())) {
    Finish();
  } else if (watched == &window_ && event->type() == QEvent::Paint) {
    // Queued behind this paint, which flushes the frame to the screen.
    QMetaObject::invokeMethod(
        this, [this] { Finish(); }, Qt::QueuedConnection);
  }
  // The event is only observed; it goes on to its receiver, after the work if it was input.
  return false;
}

}  // namespace shell
