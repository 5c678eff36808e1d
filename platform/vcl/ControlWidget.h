#pragma once
// The Qt widget behind a control: it hands painting, mouse input, resizing and close requests to its
// control, and it takes every mouse press it gets. A control whose widget takes the keyboard focus
// (a focus policy other than Qt::NoFocus) shows a focus frame and is clicked with Enter or Space.
// Main thread only.
#include <QWidget>

namespace vcl {

class TControl;

class TControlWidget : public QWidget {
 public:
  explicit TControlWidget(TControl& Control);

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  void PaintFocus(QPainter& Painter) const;

  TControl& control_;
};

}  // namespace vcl
