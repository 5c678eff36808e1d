#include "shell/PageKeyboard.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/vcl/QtApplication.h"
#include "platform/vcl/QtText.h"

namespace shell {
namespace {

constexpr char kRoleProperty[] = "velmoraAccessibleRole";

// A button or link a screen reader can also press; pressing is a Space key to the area.
class AreaAccessible : public QAccessibleWidget {
 public:
  AreaAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }

  void doAction(const QString& name) override {
    if (name != pressAction()) return QAccessibleWidget::doAction(name);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(widget(), &press);
  }
};

QAccessibleInterface* AreaAccessibleFor(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  const QVariant role = widget->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  return new AreaAccessible(widget, static_cast<QAccessible::Role>(role.toInt()));
}

// Factories are asked last installed first, and each new QApplication installs the widgets' own
// again, so ours goes (back) to the end of the list.
void InstallAccessibleAreas() {
  QAccessible::removeFactory(AreaAccessibleFor);
  QAccessible::installFactory(AreaAccessibleFor);
}

// Qt keeps the interface it made when the widget was created; the next query makes the area's own.
void ForgetAccessible(QWidget& widget) {
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// Rows from the top: an area joins the row of the one above it when it starts above that one's
// middle; in a row, left to right.
void SortInReadingOrder(std::vector<KeyboardArea>& areas) {
  std::ranges::stable_sort(areas, {}, [](const KeyboardArea& a) { return a.widget->y(); });
  for (auto row = areas.begin(); row != areas.end();) {
    const QRect first = row->widget->geometry();
    auto end = std::find_if(row, areas.end(), [&](const KeyboardArea& a) {
      return a.widget->y() >= first.top() + first.height() / 2;
    });
    std::stable_sort(
        row, end, [](const KeyboardArea& a, const KeyboardArea& b) { return a.widget->x() < b.widget->x(); });
    row = end;
  }
}

}  // namespace

void MakeUsableByKeyboard(QWidget& window, const QString& title, std::vector<KeyboardArea> areas) {
  InstallAccessibleAreas();
  window.setAccessibleName(title);
  SortInReadingOrder(areas);
  // Qt links only widgets that take the focus, and the first area must follow the window itself.
  const Qt::FocusPolicy windowPolicy = window.focusPolicy();
  window.setFocusPolicy(Qt::TabFocus);
  QWidget* previous = &window;
  for (const KeyboardArea& area : areas) {
    area.widget->setProperty(kRoleProperty, static_cast<int>(area.role));
    ForgetAccessible(*area.widget);
    area.widget->setFocusPolicy(Qt::TabFocus);
    area.widget->setAccessibleName(area.name);
    QWidget::setTabOrder(previous, area.widget);
    previous = area.widget;
  }
  window.setFocusPolicy(windowPolicy);
}

void AddShortcut(QWidget& window, const QKeySequence& keys, std::function<void()> action) {
  auto* shortcut = new QShortcut(keys, &window);  // the window owns it
  QObject::connect(shortcut, &QShortcut::activated,
                   [run = std::move(action)] { vcl::RunGuarded([&] { run(); }); });
}

QString AccessibleNameOf(std::string_view hint, std::string_view label) {
  if (hint.empty()) return vcl::ToQString(label);
  return vcl::ToQString(hint).replace(QLatin1String("\r\n"), QLatin1String(" ")).trimmed();
}

}  // namespace shell
