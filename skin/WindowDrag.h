#pragma once
// Moves a window by the pointer's movement until the left button is released, where the window system
// does not do it itself (QWindow::startSystemMove fails without a window manager and offscreen). It
// watches the mouse events of the widget that got the press: the press's implicit grab sends all of
// them there. Main thread only.
#include <QObject>
#include <QPoint>
#include <QPointF>

class QWidget;

namespace skin {

class TWindowDrag : public QObject {
 public:
  explicit TWindowDrag(QWidget& Handle);

  // Starts moving Handle's window; GlobalPress is where the button went down, in screen coordinates.
  void Begin(QPointF GlobalPress);
  bool Active() const { return active_; }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QWidget& handle_;
  QPointF pressGlobal_;
  QPoint windowStart_;
  bool active_ = false;
};

}  // namespace skin
