/*
 * Starts the shopping program inside the test process and plays its user. SetUp writes the
 * settings file, sets the environment and then starts the application; RunProgram runs the test's
 * steps inside the event loop and stops it afterwards. The helpers turn page and area names into
 * points using the expected tables, then send mouse events to the real windows. Message boxes are
 * recorded and answered by a callback that shares the fixture's lists, so TearDown removes it
 * before the application goes.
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

// The right and bottom edges are exclusive: a left of 112 and width of 265 contain x from 112 to
// 376.
QRect RectOf(const AreaRow& Area) { return QRect(Area.Left, Area.Top, Area.Width, Area.Height); }

QWindow& WindowOf(std::string_view PageName) {
  // A widget has no window handle until its native window is created, so a page that was never
  // shown ends in the exception below.
  QWindow* window = Page(PageName).Widget()->windowHandle();
  if (!window) throw std::logic_error("page " + std::string(PageName) + " has no window yet");
  return *window;
}

}  // namespace

ShoppingCentreTest::ShoppingCentreTest() = default;

ShoppingCentreTest::~ShoppingCentreTest() = default;

links::LinkSettings TestLinkSettings() {
  links::LinkSettings settings;
  settings.ClickServerHost = "click.shop.test";
  settings.PublisherId = "PUB42";
  settings.BooksellerHost = "books.shop.test";
  settings.AssociateTag = "tag-7";
  return settings;
}

// The order matters: the settings file and both variables must be in place before the application
// is built and started. BrowserCommand() and MoreSettings() are virtual, and called from here they
// reach a derived fixture's overrides, which a call from the constructor would not.
void ShoppingCentreTest::SetUp() {
  std::filesystem::create_directories(configHome_ / "velmora");
  const links::LinkSettings settings = TestLinkSettings();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement.
  // Lines from MoreSettings() follow the [Browser] section and belong to it unless they open
  // another.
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
  // The answerer holds a pointer to this fixture and must not outlive it.
  vcl::SetDialogAnswerer({});
  application_.reset();
}

bool ShoppingCentreTest::RunProgram(const std::function<void()>& User) {
  bool endedByItself = false;
  // The timer fires once Run() is processing events, so User acts on a live program.
  QTimer::singleShot(0, [&] {
    User();
    // Read before Terminate() is called below, since afterwards the two ways of ending could not
    // be told apart.
    endedByItself = application_->Terminated();
    if (!endedByItself) application_->Terminate();
  });
  application_->Run();
  return endedByItself;
}

void ShoppingCentreTest::AnswerBoxes(std::vector<QMessageBox::StandardButton> Answers) {
  answers_ = std::move(Answers);
  vcl::SetDialogAnswerer([this](QMessageBox& box) {
    // Recorded before any button is clicked, so VisiblePages() gives the pages on screen while the
    // box is open.
    boxes_.push_back(ShownBox{box.text().toStdString(), box.windowTitle().toStdString(), box.icon(),
                              box.standardButtons(), VisiblePages()});
    // The box just recorded picks its answer by position: with the answers {Yes, Ok} the second
    // box has index 1 and gets Ok.
    const size_t answer = boxes_.size() - 1;
    if (answer < answers_.size())
      if (QAbstractButton* button = box.button(answers_[answer])) button->click();
  });
}

vcl::TForm& Page(std::string_view Name) {
  // The cast gives null both for a missing component and for one that is not a form.
  auto* page = dynamic_cast<vcl::TForm*>(vcl::Application->FindComponent(Name));
  if (!page) throw std::logic_error("no page " + std::string(Name));
  return *page;
}

vcl::TControl& Area(std::string_view PageName, std::string_view AreaName) {
  auto* area = dynamic_cast<vcl::TControl*>(Page(PageName).FindComponent(AreaName));
  if (!area) throw std::logic_error("no area " + std::string(AreaName) + " on " + std::string(PageName));
  return *area;
}

std::vector<std::string> VisiblePages() {
  std::vector<std::string> visible;
  for (const PageRow& page : Pages())
    if (Page(page.Name).Widget()->isVisible()) visible.emplace_back(page.Name);
  return visible;
}

QPoint PointOf(std::string_view PageName, std::string_view AreaName) {
  const std::span<const AreaRow> areas = PageTable(PageName).Areas;
  const auto area = std::ranges::find(areas, AreaName, &AreaRow::Name);
  const QRect rect = RectOf(*area);
  // Only later rows can cover the point, as they are higher in the stack.
  const auto uncovered = [&](QPoint p) {
    return std::none_of(area + 1, areas.end(),
                        [&](const AreaRow& later) { return RectOf(later).contains(p); });
  };
  // From the middle outwards, so that the point lies well inside the area.
  const QPoint middle = rect.center();
  // Tries below, above, right and left at growing distance. For Store's Image2 the middle, (244,
  // 153), is already free and is returned at d = 0.
  for (int d = 0; d < std::max(rect.width(), rect.height()); ++d)
    for (const QPoint p :
         {middle + QPoint(0, d), middle - QPoint(0, d), middle + QPoint(d, 0), middle - QPoint(d, 0)})
      if (rect.contains(p) && uncovered(p)) return p;
  throw std::logic_error(std::string(AreaName) + " is covered everywhere");
}

QPoint BareSkinOf(std::string_view PageName) {
  const PageRow& page = PageTable(PageName);
  // Scans a coarse grid row by row; on Store the first point, (8, 8), is free because the topmost
  // area starts at y 16.
  for (int y = 8; y < page.Height; y += 4)
    for (int x = 8; x < page.Width; x += 4)
      if (std::ranges::none_of(page.Areas, [&](const AreaRow& a) { return RectOf(a).contains(x, y); }))
        return {x, y};
  throw std::logic_error("no bare skin on " + std::string(PageName));
}

void ClickAt(std::string_view PageName, QPoint At, Qt::MouseButton Button) {
  vcltest::ClickAt(Page(PageName), At, Button);
}

void ClickArea(std::string_view PageName, std::string_view AreaName) {
  ClickAt(PageName, PointOf(PageName, AreaName));
}

void DragBy(std::string_view PageName, QPoint From, QPoint By, Qt::MouseButton Button) {
  QWindow& window = WindowOf(PageName);
  // Kept so that later window movement can be taken off the pointer's coordinates. With From.x 8
  // and By.x 40 on a window that follows, both moves are sent at x 28 and the release at 8; on a
  // window that stays put they are 28, 48 and 48.
  const QPoint start = window.position();
  QTest::mousePress(&window, Button, {}, From);
  // The pointer moves on the screen; in window coordinates that is less where the window follows it.
  for (const QPoint step : {By / 2, By}) QTest::mouseMove(&window, From + step - (window.position() - start));
  QTest::mouseRelease(&window, Button, {}, From + By - (window.position() - start));
}

QPoint PositionOf(std::string_view PageName) { return Page(PageName).Widget()->pos(); }

}  // namespace shell_test
