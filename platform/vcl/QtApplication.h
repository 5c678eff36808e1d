#pragma once
// The Qt application behind TApplication, and how errors of event handlers reach it.
//
// QtGui and QtWidgets are built without unwind cleanups, so an exception must never travel through
// their frames. Our widgets therefore run component code under RunGuarded, which keeps the exception;
// the application's notify, the event dispatch, reports it once Qt has finished delivering the event,
// and the program goes on. notify also catches what escapes other receivers, as a last resort.
// Main thread only.
#include <QApplication>
#include <exception>
#include <functional>

namespace vcl {

class TQtApplication : public QApplication {
 public:
  using TErrorHandler = std::function<void(std::exception_ptr Error)>;

  TQtApplication(int& Argc, char** Argv, TErrorHandler OnError);

  bool notify(QObject* Receiver, QEvent* Event) override;

  // Keeps Error for the notify that is delivering the current event; the first one counts.
  static void KeepError(std::exception_ptr Error) noexcept;

 private:
  void ReportPending();

  TErrorHandler onError_;
  std::exception_ptr pending_;
};

// Runs Action, which calls into components from a Qt event handler; an exception is kept for the
// application's event dispatch.
template <typename F>
void RunGuarded(F&& Action) noexcept {
  try {
    Action();
  } catch (...) {
    TQtApplication::KeepError(std::current_exception());
  }
}

}  // namespace vcl
