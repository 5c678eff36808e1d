#pragma once
// Work that can wait until the store front's first frame is on the screen, and no longer: it runs
// right after the window's first paint, or at once when input or a close request comes first, so no
// input ever finds it undone. Main thread only.
#include <QObject>
#include <functional>

class QWidget;

namespace shell {

class LateStart : public QObject {
 public:
  LateStart(QWidget& window, std::function<void()> work);
  ~LateStart() override;

  // Runs the work now unless it has run; for a program that ended before its first frame.
  void Finish();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  std::function<void()> work_;  // empty once run
};

}  // namespace shell
