#include "platform/vcl/DescriptorWatch.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <utility>

namespace vcl {
namespace {

// Belongs to the application and deletes itself once it has fired; the application deletes one
// that never fired, which then fires too, so then is never lost.
class OneShotWatch final : public QSocketNotifier {
 public:
  OneShotWatch(int fd, std::function<void()> then, QObject* owner)
      : QSocketNotifier(fd, QSocketNotifier::Read, owner), then_(std::move(then)) {
    connect(this, &QSocketNotifier::activated, this, [this] {
      setEnabled(false);
      Fire();
      deleteLater();
    });
  }
  ~OneShotWatch() override { Fire(); }

 private:
  void Fire() {
    if (std::function<void()> then = std::exchange(then_, nullptr)) then();
  }

  std::function<void()> then_;
};

}  // namespace

void WatchUntilReadable(int fd, std::function<void()> then) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) {
    then();
    return;
  }
  new OneShotWatch(fd, std::move(then), application);
}

}  // namespace vcl
