// Going between the pages, moving them, and the clicks that do nothing.
#include <string>

#include "tests/shell/ShoppingFixture.h"

namespace shell_test {
namespace {

using Navigation = ShoppingCentreTest;

// Each turn goes out to a category page and back twice: the first visit finds the page at its
// table position and moves it, the second finds it still moved. Store is moved first too, to (27,
// 75), so its return is checked against a place other than its starting one.
TEST_F(Navigation, StoreLeadsToEveryCategoryAndEachLeadsBackWherePagesKeepTheirPlaces) {
  RunProgram([&] {
    const QPoint storeMove(-20, 11);
    DragBy("Store", BareSkinOf("Store"), storeMove);
    const QPoint storeAt = PositionOf("Store");
    EXPECT_EQ(storeAt, QPoint(47, 64) + storeMove);

    for (const GoTo& go : ActionsOf("Store").GoTos) {
      SCOPED_TRACE(std::string(go.Target));
      const PageRow& target = PageTable(go.Target);
      ClickArea("Store", go.Area);
      EXPECT_EQ(VisiblePages(), std::vector<std::string>{std::string(go.Target)});
      EXPECT_EQ(PositionOf(go.Target), QPoint(target.Left, target.Top));

      // Book, for example, starts at (141, 121) and must be at (154, 114) after this drag.
      const QPoint moved(13, -7);
      DragBy(go.Target, BareSkinOf(go.Target), moved);
      EXPECT_EQ(PositionOf(go.Target), QPoint(target.Left, target.Top) + moved);
      EXPECT_EQ(PositionOf("Store"), storeAt) << "moving one page moves no other";

      const ActionRow& back = ActionsOf(go.Target);
      // A failing ASSERT only leaves the lambda, so RunProgram still stops the event loop. It also
      // guards the index 0 used below.
      ASSERT_EQ(back.GoTos.size(), 1u);
      EXPECT_EQ(back.GoTos[0].Target, "Store");
      ClickArea(go.Target, back.GoTos[0].Area);
      EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Store"});
      EXPECT_EQ(PositionOf("Store"), storeAt);

      ClickArea("Store", go.Area);
      EXPECT_EQ(VisiblePages(), std::vector<std::string>{std::string(go.Target)});
      EXPECT_EQ(PositionOf(go.Target), QPoint(target.Left, target.Top) + moved)
          << "comes back where it was left";
      // Leaves Store showing, because the next turn begins with a click on it.
      ClickArea(go.Target, back.GoTos[0].Area);
    }
  });
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Navigation, TheLaterAreaTakesClicksWhereTwoOverlap) {
  // On Store, Image4 (Home) covers the bottom rows of Image2 (Books): 115 <= x < 377, 174 <= y < 178.
  RunProgram([&] {
    ClickAt("Store", QPoint(200, 176));
    EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Home"});
    // Back to Store, so that the second click lands there. Its y of 172 is above Image4's top edge
    // at 174, which leaves Image2 alone under the point.
    ClickArea("Home", "Image3");
    ClickAt("Store", QPoint(200, 172));
    EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Book"});
  });
}

TEST_F(Navigation, AStripThatAPictureLeavesUncoveredBelongsToItsArea) {
  // Store's Image13 is 265 x 59 with a picture of 261 x 46: its bottom right corner is bare picture.
  AnswerBoxes({QMessageBox::Ok});
  RunProgram([&] { ClickAt("Store", QPoint(372 + 263, 358 + 57)); });
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].Text, "This Section `s not yet built");
}

TEST_F(Navigation, ATitlePictureDoesNothingAndStartsNoMove) {
  RunProgram([&] {
    for (const PageRow& page : Pages()) {
      SCOPED_TRACE(std::string(page.Name));
      // The title is found by its Plain pointer and not by its name or row, since it is Image3 on
      // Book and Image2 on Gifts.
      const auto title = std::ranges::find(page.Areas, Plain, &AreaRow::Pointer);
      ASSERT_NE(title, page.Areas.end());
      // Only Store is open at the start, and the drag needs a page that already has a native
      // window.
      vcltest::ShowAndWait(Page(page.Name));
      const QPoint before = PositionOf(page.Name);
      ClickArea(page.Name, title->Name);
      DragBy(page.Name, PointOf(page.Name, title->Name), QPoint(30, 20));
      EXPECT_EQ(PositionOf(page.Name), before);
      EXPECT_TRUE(Page(page.Name).Widget()->isVisible());
      Page(page.Name).Hide();
    }
  });
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(browser_.Calls().empty());
}

TEST_F(Navigation, OnlyALeftPressOnBareSkinMovesThePage) {
  RunProgram([&] {
    const QPoint skin = BareSkinOf("Store");
    DragBy("Store", skin, QPoint(40, 25), Qt::RightButton);
    DragBy("Store", skin, QPoint(40, 25), Qt::MiddleButton);
    EXPECT_EQ(PositionOf("Store"), QPoint(47, 64));
    ClickAt("Store", skin, Qt::RightButton);
    EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Store"});

    DragBy("Store", skin, QPoint(40, 25));
    // From (47, 64) the left drag alone adds (40, 25); had either earlier drag counted, the sum
    // would differ.
    EXPECT_EQ(PositionOf("Store"), QPoint(87, 89));
    // Store is the first row of Pages(), so this goes through the category pages, which must not
    // have moved along with it.
    for (const PageRow& page : Pages().subspan(1))
      EXPECT_EQ(PositionOf(page.Name), QPoint(page.Left, page.Top)) << page.Name;
  });
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace shell_test
