/*
 * Carries exceptions from event handlers past Qt's frames to the application's error handler.
 * KeepError stores one during delivery, and notify reports it after the event is done.
 */
#include "platform/vcl/QtApplication.h"

#include <QtGlobal>
#include <utility>

namespace vcl {

TQtApplication::TQtApplication(int& Argc, char** Argv, TErrorHandler OnError)
    : QApplication(Argc, Argv), onError_(std::move(OnError)) {}

bool TQtApplication::notify(QObject* Receiver, QEvent* Event) {
  bool handled = false;
  try {
    handled = QApplication::notify(Receiver, Event);
  } catch (...) {
    KeepError(std::current_exception());
  }
  ReportPending();
  return handled;
}

void TQtApplication::KeepError(std::exception_ptr Error) noexcept {
  // Null when there is no application object or it is of another class.
  auto* app = dynamic_cast<TQtApplication*>(QCoreApplication::instance());
  if (!app) {
    qWarning("An error of an event handler was lost: there is no application to report it");
    return;
  }
  // Later errors of the same delivery are often consequences of the first, which is the one kept.
  if (!app->pending_) app->pending_ = std::move(Error);
}

void TQtApplication::ReportPending() {
  if (!pending_) return;
  // Emptied before the handler runs, or a nested notify would report the same error again.
  std::exception_ptr error = std::exchange(pending_, nullptr);
  // The report opens a modal box; errors while it is open are reported by their own dispatch.
  RunGuarded([&] { onError_(error); });
}

}  // namespace vcl
