/*
 * Translates Qt events into calls on the control behind the widget. Mouse, key and close events
 * run under RunGuarded, because they lead to event handlers that may raise; painting, resizing and
 * showing call the control directly. Coordinates are passed on relative to the widget, rounded to
 * whole pixels.
 */
#include "platform/vcl/ControlWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <optional>

#include "platform/vcl/Control.h"
#include "platform/vcl/QtApplication.h"

namespace vcl {
namespace {

// Extra buttons, such as back and forward, give no value; the mouse events accept them but the
// control never hears of them.
std::optional<TMouseButton> ButtonOf(Qt::MouseButton Button) {
  switch (Button) {
    case Qt::LeftButton:
      return TMouseButton::mbLeft;
    case Qt::RightButton:
      return TMouseButton::mbRight;
    case Qt::MiddleButton:
      return TMouseButton::mbMiddle;
    default:
      return std::nullopt;
  }
}

// Qt's buttons() holds those still down after the event: a left press with Shift gives ssShift and
// ssLeft, its release only ssShift.
TShiftState ShiftOf(const QMouseEvent& Event) {
  TShiftState shift = 0;
  const Qt::KeyboardModifiers keys = Event.modifiers();
  if (keys & Qt::ShiftModifier) shift |= ssShift;
  if (keys & Qt::AltModifier) shift |= ssAlt;
  if (keys & Qt::ControlModifier) shift |= ssCtrl;
  const Qt::MouseButtons buttons = Event.buttons();
  if (buttons & Qt::LeftButton) shift |= ssLeft;
  if (buttons & Qt::RightButton) shift |= ssRight;
  if (buttons & Qt::MiddleButton) shift |= ssMiddle;
  if (Event.type() == QEvent::MouseButtonDblClick) shift |= ssDouble;
  return shift;
}

}  // namespace

// Without tracking, Qt sends moves only while a button is held, and OnMouseMove would miss plain
// hovering.
TControlWidget::TControlWidget(TControl& Control) : control_(Control) { setMouseTracking(true); }

void TControlWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  control_.Paint(painter);
  // Drawn after Paint, so that the picture cannot cover the frame.
  if (hasFocus()) PaintFocus(painter);
}

// Dashes of both colours, so the focus shows on light and dark pictures alike.
void TControlWidget::PaintFocus(QPainter& Painter) const {
  // Drawn inward to leave room for the pen, 2 pixels wide: a widget of 100 by 40 gets a rectangle
  // of 97 by 37 at (1, 1).
  const QRect frame = rect().adjusted(1, 1, -2, -2);
  Painter.setPen(QPen(Qt::white, 2));
  Painter.drawRect(frame);
  Painter.setPen(QPen(Qt::black, 2, Qt::DotLine));
  Painter.drawRect(frame);
}

// The frame depends on hasFocus in paintEvent, so gaining or losing focus needs a repaint.
void TControlWidget::focusInEvent(QFocusEvent*) { update(); }

void TControlWidget::focusOutEvent(QFocusEvent*) { update(); }

// A control that takes the keyboard focus is clicked with Enter or Space.
void TControlWidget::keyPressEvent(QKeyEvent* Event) {
  const int key = Event->key();
  const bool activates = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  // The keypad's Enter carries KeypadModifier, so that one is let through; Ctrl+Enter and the like
  // go to QWidget's default handling.
  if (!activates || focusPolicy() == Qt::NoFocus || Event->modifiers() & ~Qt::KeypadModifier) {
    QWidget::keyPressEvent(Event);
    return;
  }
  Event->accept();
  // Repeats of a held key are accepted but dropped, so one key press gives one click.
  if (Event->isAutoRepeat()) return;
  RunGuarded([&] { control_.Click(); });
}

// A double click arrives here too (QWidget's default), as a press with ssDouble.
void TControlWidget::mousePressEvent(QMouseEvent* Event) {
  Event->accept();
  const std::optional<TMouseButton> button = ButtonOf(Event->button());
  if (!button) return;
  const QPoint at = Event->position().toPoint();
  RunGuarded([&] { control_.PressedAt(*button, ShiftOf(*Event), at.x(), at.y()); });
}

void TControlWidget::mouseReleaseEvent(QMouseEvent* Event) {
  Event->accept();
  const std::optional<TMouseButton> button = ButtonOf(Event->button());
  if (!button) return;
  const QPoint at = Event->position().toPoint();
  RunGuarded([&] { control_.ReleasedAt(*button, ShiftOf(*Event), at.x(), at.y()); });
}

void TControlWidget::mouseMoveEvent(QMouseEvent* Event) {
  Event->accept();
  const QPoint at = Event->position().toPoint();
  RunGuarded([&] { control_.MouseMove(ShiftOf(*Event), at.x(), at.y()); });
}

void TControlWidget::resizeEvent(QResizeEvent*) { control_.Resized(); }

void TControlWidget::showEvent(QShowEvent*) { control_.Showing(); }

// The control decides: a form hides itself in Close, or stays when the user says no.
void TControlWidget::closeEvent(QCloseEvent* Event) {
  // Ignored before the control is asked, so Qt does not hide the window on its own, even if the
  // handler raises.
  Event->ignore();
  RunGuarded([&] { control_.CloseRequested(); });
}

}  // namespace vcl
