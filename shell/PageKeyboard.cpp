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
  AreaAccessible(QWidget* Widget, QAccessible::Role Role) : QAccessibleWidget(Widget, Role) {}

  QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }

  void doAction(const QString& Name) override {
    if (Name != pressAction()) return QAccessibleWidget::doAction(Name);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(widget(), &press);
  }
};

QAccessibleInterface* AreaAccessibleFor(const QString&, QObject* Object) {
  auto* widget = qobject_cast<QWidget*>(Object);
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
void ForgetAccessible(QWidget& Widget) {
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&Widget))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// Rows from the top: an area joins the row of the one above it when it starts above that one's
// middle; in a row, left to right.
void SortInReadingOrder(std::vector<KeyboardArea>& Areas) {
  std::ranges::stable_sort(Areas, {}, [](const KeyboardArea& a) { return a.Widget->y(); });
  for (auto row = Areas.begin(); row != Areas.end();) {
    const QRect first = row->Widget->geometry();
    auto end = std::find_if(row, Areas.end(), [&](const KeyboardArea& a) {
      return a.Widget->y() >= first.top() + first.height() / 2;
    });
    std::stable_sort(
        row, end, [](const KeyboardArea& a, const KeyboardArea& b) { return a.Widget->x() < b.Widget->x(); });
    row = end;
  }
}

}  // namespace

void MakeUsableByKeyboard(QWidget& Window, const QString& Title, std::vector<KeyboardArea> Areas) {
  InstallAccessibleAreas();
  Window.setAccessibleName(Title);
  SortInReadingOrder(Areas);
  // Qt links only widgets that take the focus, and the first area must follow the window itself.
  const Qt::FocusPolicy windowPolicy = Window.focusPolicy();
  Window.setFocusPolicy(Qt::TabFocus);
  QWidget* previous = &Window;
  for (const KeyboardArea& area : Areas) {
    area.Widget->setProperty(kRoleProperty, static_cast<int>(area.Role));
    ForgetAccessible(*area.Widget);
    area.Widget->setFocusPolicy(Qt::TabFocus);
    area.Widget->setAccessibleName(area.Name);
    QWidget::setTabOrder(previous, area.Widget);
    previous = area.Widget;
  }
  Window.setFocusPolicy(windowPolicy);
}

void AddShortcut(QWidget& Window, const QKeySequence& Keys, std::function<void()> Action) {
  auto* shortcut = new QShortcut(Keys, &Window);  // the window owns it
  QObject::connect(shortcut, &QShortcut::activated,
                   [action = std::move(Action)] { vcl::RunGuarded([&] { action(); }); });
}

QString AccessibleNameOf(std::string_view Hint, std::string_view Label) {
  if (Hint.empty()) return vcl::ToQString(Label);
  return vcl::ToQString(Hint).replace(QLatin1String("\r\n"), QLatin1String(" ")).trimmed();
}

}  // namespace shell
