#include "platform/vcl/DescriptorWatch.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <utility>

namespace vcl {
namespace {

// Belongs to the application and deletes itself once it has fired; the application deletes one
// that never fired, which then fires too, so Then is never lost.
class TOneShotWatch final : public QSocketNotifier {
 public:
  TOneShotWatch(int Fd, std::function<void()> Then, QObject* Owner)
      : QSocketNotifier(Fd, QSocketNotifier::Read, Owner), then_(std::move(Then)) {
    connect(this, &QSocketNotifier::activated, this, [this] {
      setEnabled(false);
      Fire();
      deleteLater();
    });
  }
  ~TOneShotWatch() override { Fire(); }

 private:
  void Fire() {
    if (std::function<void()> then = std::exchange(then_, nullptr)) then();
  }

  std::function<void()> then_;
};

}  // namespace

void WatchUntilReadable(int Fd, std::function<void()> Then) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) {
    Then();
    return;
  }
  new TOneShotWatch(Fd, std::move(Then), application);
}

}  // namespace vcl
