#include "bench/FirstFrame.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace bench {
namespace {

class TFirstFrameFilter : public QObject {
 public:
  TFirstFrameFilter(QWidget& Window, std::function<void()> Stop) : QObject(&Window), stop_(std::move(Stop)) {}

  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // The window and its children paint and flush within this one repaint; the timer runs after it.
      QTimer::singleShot(0, this, [this] {
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        stop_();
      });
    }
    return QObject::eventFilter(Watched, Event);
  }

 private:
  std::function<void()> stop_;
  bool seen_ = false;
};

}  // namespace

void ReportFirstFrame(QWidget& Window, std::function<void()> Stop) {
  Window.installEventFilter(new TFirstFrameFilter(Window, std::move(Stop)));  // the window owns it
}

}  // namespace bench
