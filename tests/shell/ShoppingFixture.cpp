/*
 * Starts the program inside the test process and turns page and area names into input on real
 * windows. SetUp writes the settings file and the environment before it creates the application,
 * because the start reads them. RunProgram then runs a test's steps inside the event loop, while
 * the callback set by AnswerBoxes records and answers each message box. Clicks go from an area's
 * row in the page tables to a point in the page's window, so the tables, not the widgets, decide
 * where the user clicks.
 */
#include "tests/shell/ShoppingFixture.h"

#include <QAbstractButton>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/vcl/Control.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"
#include "shell/ShoppingCentre.h"

namespace shell_test {
namespace {

// QRect counts whole pixels: left 10 and width 5 cover x from 10 to 14, and contains() is false
// for 15.
QRect RectOf(const AreaRow& area) { return QRect(area.left, area.top, area.width, area.height); }

QWindow& WindowOf(std::string_view pageName) {
  // A widget has no window handle until its native window is created, so the page must have been
  // shown before it can be dragged.
  QWindow* window = Page(pageName).Widget()->windowHandle();
  if (!window) throw std::logic_error("page " + std::string(pageName) + " has no window yet");
  return *window;
}

}  // namespace

ShoppingCentreTest::ShoppingCentreTest() = default;

ShoppingCentreTest::~ShoppingCentreTest() = default;

// SetUp writes these values to the settings file and the link tests build their expected addresses
// from them, so the two cannot drift apart.
links::LinkSettings TestLinkSettings() {
  links::LinkSettings settings;
  settings.ClickServerHost = "click.shop.test";
  settings.PublisherId = "PUB42";
  settings.BooksellerHost = "books.shop.test";
  settings.AssociateTag = "tag-7";
  return settings;
}

void ShoppingCentreTest::SetUp() {
  std::filesystem::create_directories(configHome_ / "velmora");
  const links::LinkSettings settings = TestLinkSettings();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the start reads it. BrowserCommand and MoreSettings are called here and not in the
  // constructor, where a derived fixture's override would not be reached.
  std::ofstream(settingsFile_) << "[Links]\nClickServerHost = " << settings.ClickServerHost
                               << "\nPublisherId = " << settings.PublisherId
                               << "\nBooksellerHost = " << settings.BooksellerHost
                               << "\nAssociateTag = " << settings.AssociateTag << "\n[Browser]\nCommand = '"
                               << BrowserCommand() << "'\n"
                               << MoreSettings();
  ::setenv("XDG_CONFIG_HOME", configHome_.Path().c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);

  application_ = std::make_unique<vcl::TApplication>(argc_, argv_);
  std::ostringstream warnings;
  shell::StartShoppingCentre(*application_, warnings);
  warnings_ = warnings.str();
}

void ShoppingCentreTest::TearDown() {
  // The callback holds this fixture's pointer, so it has to go before the fixture does; a box in a
  // later test would otherwise run it on a destroyed object.
  vcl::SetDialogAnswerer({});
  application_.reset();
}

bool ShoppingCentreTest::RunProgram(const std::function<void()>& user) {
  bool endedByItself = false;
  QTimer::singleShot(0, [&] {
    user();
    // Read before the Terminate below, which would make the answer true every time. A failed
    // ASSERT in user only leaves user, so the loop is still stopped.
    endedByItself = application_->Terminated();
    if (!endedByItself) application_->Terminate();
  });
  application_->Run();
  return endedByItself;
}

void ShoppingCentreTest::AnswerBoxes(std::vector<QMessageBox::StandardButton> answers) {
  answers_ = std::move(answers);
  vcl::SetDialogAnswerer([this](QMessageBox& box) {
    // Recorded before the click, because the click closes the box. The count after recording picks
    // the answer: with {No, Yes}, the first box makes the size 1 and gets answer 0, No; a third
    // box finds no answer.
    boxes_.push_back(ShownBox{box.text().toStdString(), box.windowTitle().toStdString(), box.icon(),
                              box.standardButtons(), VisiblePages()});
    const size_t answer = boxes_.size() - 1;
    if (answer < answers_.size())
      if (QAbstractButton* button = box.button(answers_[answer])) button->click();
  });
}

vcl::TForm& Page(std::string_view name) {
  // The cast gives null both for an unknown name and for a component that is not a form, so either
  // one throws.
  auto* page = dynamic_cast<vcl::TForm*>(vcl::Application->FindComponent(name));
  if (!page) throw std::logic_error("no page " + std::string(name));
  return *page;
}

vcl::TControl& Area(std::string_view pageName, std::string_view areaName) {
  auto* area = dynamic_cast<vcl::TControl*>(Page(pageName).FindComponent(areaName));
  if (!area) throw std::logic_error("no area " + std::string(areaName) + " on " + std::string(pageName));
  return *area;
}

std::vector<std::string> VisiblePages() {
  std::vector<std::string> visible;
  // The result follows the order of the page table, not the order in which pages were shown.
  for (const PageRow& page : Pages())
    if (Page(page.name).Widget()->isVisible()) visible.emplace_back(page.name);
  return visible;
}

QPoint PointOf(std::string_view pageName, std::string_view areaName) {
  const std::span<const AreaRow> areas = PageTable(pageName).areas;
  // areaName must be in the page's table, since the row found is used without a check.
  const auto area = std::ranges::find(areas, areaName, &AreaRow::name);
  const QRect rect = RectOf(*area);
  const auto uncovered = [&](QPoint p) {
    return std::none_of(area + 1, areas.end(),
                        [&](const AreaRow& later) { return RectOf(later).contains(p); });
  };
  // From the middle outwards, so that the point lies well inside the area.
  const QPoint middle = rect.center();
  // Steps along the column and the row through the middle. For left 10, top 0, width 5 and height
  // 4 the middle is (12, 1), followed by (12, 2), (12, 0), (13, 1) and (11, 1).
  for (int d = 0; d < std::max(rect.width(), rect.height()); ++d)
    for (const QPoint p :
         {middle + QPoint(0, d), middle - QPoint(0, d), middle + QPoint(d, 0), middle - QPoint(d, 0)})
      if (rect.contains(p) && uncovered(p)) return p;
  throw std::logic_error(std::string(areaName) + " is covered everywhere");
}

QPoint BareSkinOf(std::string_view pageName) {
  const PageRow& page = PageTable(pageName);
  // Scans a coarse grid row by row. With a single 20 by 20 area at the origin, (8, 8), (12, 8) and
  // (16, 8) lie inside it and (20, 8) is returned.
  for (int y = 8; y < page.height; y += 4)
    for (int x = 8; x < page.width; x += 4)
      if (std::ranges::none_of(page.areas, [&](const AreaRow& a) { return RectOf(a).contains(x, y); }))
        return {x, y};
  throw std::logic_error("no bare skin on " + std::string(pageName));
}

void ClickAt(std::string_view pageName, QPoint at, Qt::MouseButton button) {
  vcltest::ClickAt(Page(pageName), at, button);
}

void ClickArea(std::string_view pageName, std::string_view areaName) {
  ClickAt(pageName, PointOf(pageName, areaName));
}

void DragBy(std::string_view pageName, QPoint from, QPoint by, Qt::MouseButton button) {
  QWindow& window = WindowOf(pageName);
  const QPoint start = window.position();
  QTest::mousePress(&window, button, {}, from);
  // The pointer moves on the screen; in window coordinates that is less where the window follows it.
  for (const QPoint step : {by / 2, by}) QTest::mouseMove(&window, from + step - (window.position() - start));
  // For a drag by (-10, 30) that the window has followed fully, the offsets cancel and the button
  // is released at from.
  QTest::mouseRelease(&window, button, {}, from + by - (window.position() - start));
}

QPoint PositionOf(std::string_view pageName) { return Page(pageName).Widget()->pos(); }

}  // namespace shell_test
