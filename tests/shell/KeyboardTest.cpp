// The pages from the keyboard alone, and what a screen reader is told about them.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "platform/vcl/Control.h"
#include "platform/vcl/Form.h"
#include "tests/shell/ShoppingFixture.h"

namespace shell_test {
namespace {

using Keyboard = ShoppingCentreTest;

// Keys go where the window system sends them: to the focused area, else to the active page.
void Press(std::string_view pageName, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // QTest sends a key to the widget it is given, so the choice of receiver is made here. A focus
  // widget in another window must not get the key, hence the comparison with the page's own
  // window; in that case, or with no focus at all, the page's window gets it.
  QWidget* focused = QApplication::focusWidget();
  QWidget* window = Page(pageName).Widget();
  QTest::keyClick(focused && focused->window() == window ? focused : window, static_cast<Qt::Key>(key),
                  modifiers);
}

// Finds the area by comparing widget pointers with those of the page's table rows. A failed check
// thus prints an area name, or tells focus on some other widget apart from no focus.
std::string FocusedArea(std::string_view pageName) {
  const QWidget* focused = QApplication::focusWidget();
  for (const AreaRow& area : PageTable(pageName).areas)
    if (Area(pageName, area.name).Widget() == focused) return std::string(area.name);
  return focused ? "another widget" : "nothing";
}

// Waits up to five seconds for activation, because Qt's focus widget belongs to the active window
// and FocusedArea would otherwise read too early. A failed ASSERT here leaves this function alone;
// the calling test goes on.
void Open(std::string_view pageName) {
  vcltest::ShowAndWait(Page(pageName));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Page(pageName).Widget(); }, 5000))
      << pageName << " did not become active";
}

TEST_F(Keyboard, TabGoesThroughTheClickableAreasInReadingOrderAndShiftTabBack) {
  // Rows are read with some tolerance: Image14 has its top at 63 and Image15 at 65, yet Image15
  // comes first because it stands further left in the same row. Image1 is missing because it is a
  // plain picture.
  const std::vector<std::string> storeOrder = {"Image15", "Image14", "Image2",  "Image8", "Image4",
                                               "Image9",  "Image3",  "Image10", "Image5", "Image11",
                                               "Image7",  "Image12", "Image6",  "Image13"};
  RunProgram([&] {
    Open("Store");
    std::vector<std::string> visited = {FocusedArea("Store")};  // the window's first area has it
    // Starts at 1 because the first entry is noted before any key: 13 Tabs give 14 names.
    for (size_t i = 1; i < storeOrder.size(); ++i) {
      Press("Store", Qt::Key_Tab);
      visited.push_back(FocusedArea("Store"));
    }
    EXPECT_EQ(visited, storeOrder);
    Press("Store", Qt::Key_Tab);
    EXPECT_EQ(FocusedArea("Store"), storeOrder.front()) << "round again";
    Press("Store", Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedArea("Store"), storeOrder.back());
  });
}

TEST_F(Keyboard, EnterAndSpaceClickTheFocusedAreaAndEscapeGoesBack) {
  // Answers are listed in the order the boxes open: No for the quit question that Space brings up,
  // Ok for the notice that Enter on the keypad brings up.
  AnswerBoxes({QMessageBox::No, QMessageBox::Ok});
  RunProgram([&] {
    Open("Store");
    // Focus starts on Image15, so two Tabs pass Image14 and reach Image2.
    for (int i = 0; i < 2; ++i) Press("Store", Qt::Key_Tab);
    ASSERT_EQ(FocusedArea("Store"), "Image2");
    Press("Store", Qt::Key_Return);
    EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Book"});

    Open("Book");
    Press("Book", Qt::Key_Escape);
    EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Store"});

    Open("Store");
    Press("Store", Qt::Key_Escape);
    EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Store"})
        << "the store front has nothing to go back to";
    ASSERT_EQ(FocusedArea("Store"), "Image2") << "a page shown again keeps its focus";
    Press("Store", Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(FocusedArea("Store"), "Image14");
    Press("Store", Qt::Key_Space);
    EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Store"}) << "answered No";
    Open("Store");
    ASSERT_EQ(FocusedArea("Store"), "Image14");
    // From Image14 the order runs Image2, then Image8, which shows a notice and leaves Store in
    // place.
    Press("Store", Qt::Key_Tab);
    Press("Store", Qt::Key_Tab);
    ASSERT_EQ(FocusedArea("Store"), "Image8");
    Press("Store", Qt::Key_Enter, Qt::KeypadModifier);
  });
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].text, "Are you sure to Quit shopping now?");
  EXPECT_EQ(Boxes()[1].text, "This Section `s not yet built");
}

TEST_F(Keyboard, CtrlQAsksToQuitFromAnyPage) {
  // The first Ctrl+Q on Store takes No, the second on Gifts takes Yes, and the farewell box that
  // follows takes Ok.
  AnswerBoxes({QMessageBox::No, QMessageBox::Yes, QMessageBox::Ok});
  const bool ended = RunProgram([&] {
    Open("Store");
    Press("Store", Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Store"});
    ClickArea("Store", "Image7");
    Open("Gifts");
    Press("Gifts", Qt::Key_Q, Qt::ControlModifier);
  });
  EXPECT_TRUE(ended);
  ASSERT_EQ(Boxes().size(), 3u);
  EXPECT_EQ(Boxes()[1].text, "Are you sure to Quit shopping now?");
  EXPECT_EQ(Boxes()[2].text, "Thank you for shopping...");
}

TEST_F(Keyboard, AreasHaveAccessibleNamesAndRolesAndPagesTheirTitles) {
  // Areas that change page, quit or show a notice are buttons, and web links are links. Computer's
  // Image11 has a line break in its hint, while the name expected here is a single line.
  const struct {
    std::string_view page, area;
    QAccessible::Role role;
    std::string_view name;
  } cases[] = {
      {"Store", "Image2", QAccessible::Button, "Books"},
      {"Store", "Image8", QAccessible::Button, "Music"},
      {"Store", "Image14", QAccessible::Button, "Quit"},
      {"Store", "Image15", QAccessible::Link, "Earn $400-$1000 working at home / week"},
      {"Book", "Image1", QAccessible::Button, "Back to store"},
      {"Computer", "Image11", QAccessible::Link,
       "Keep in touch with family and friends for 5 cents per minute"},
      {"games", "Image2", QAccessible::Link, "Video games"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.page) + "." + std::string(c.area));
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(Area(c.page, c.area).Widget());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->role(), c.role);
    EXPECT_EQ(area->text(QAccessible::Name).toStdString(), c.name);
  }
  for (const PageRow& page : Pages()) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Page(page.name).Widget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), page.caption) << page.name;
    // Comparing two booleans checks both directions: the first area of Book and of Gifts is
    // clickable and must take focus, while the first area of the other pages is a title and must
    // not.
    EXPECT_EQ(Area(page.name, page.areas[0].name).Widget()->focusPolicy() == Qt::NoFocus,
              page.areas[0].pointer == Plain)
        << "only clickable areas take the focus";
  }
}

}  // namespace
}  // namespace shell_test
