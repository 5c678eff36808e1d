// Going between the pages, moving them, and the clicks that do nothing.
#include <string>

#include "tests/shell/ShoppingFixture.h"

namespace shell_test {
namespace {

using Navigation = ShoppingCentreTest;

TEST_F(Navigation, StoreLeadsToEveryCategoryAndEachLeadsBackWherePagesKeepTheirPlaces) {
  RunProgram([&] {
    // Store is moved first, from (47, 64) to (27, 75), so that coming back to the place in the
    // table would be noticed.
    const QPoint storeMove(-20, 11);
    DragBy("Store", BareSkinOf("Store"), storeMove);
    const QPoint storeAt = PositionOf("Store");
    EXPECT_EQ(storeAt, QPoint(47, 64) + storeMove);

    // Each turn goes to a page, moves it, goes back, returns to it and goes back again. The second
    // visit is the one that shows whether the page kept its place.
    for (const GoTo& go : ActionsOf("Store").goTos) {
      SCOPED_TRACE(std::string(go.target));
      const PageRow& target = PageTable(go.target);
      ClickArea("Store", go.area);
      EXPECT_EQ(VisiblePages(), std::vector<std::string>{std::string(go.target)});
      EXPECT_EQ(PositionOf(go.target), QPoint(target.left, target.top));

      // Differs from Store's move, so a page that took over the other's offset would fail. Book
      // goes from (141, 121) to (154, 114).
      const QPoint moved(13, -7);
      DragBy(go.target, BareSkinOf(go.target), moved);
      EXPECT_EQ(PositionOf(go.target), QPoint(target.left, target.top) + moved);
      EXPECT_EQ(PositionOf("Store"), storeAt) << "moving one page moves no other";

      const ActionRow& back = ActionsOf(go.target);
      ASSERT_EQ(back.goTos.size(), 1u);
      EXPECT_EQ(back.goTos[0].target, "Store");
      ClickArea(go.target, back.goTos[0].area);
      EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Store"});
      EXPECT_EQ(PositionOf("Store"), storeAt);

      ClickArea("Store", go.area);
      EXPECT_EQ(VisiblePages(), std::vector<std::string>{std::string(go.target)});
      EXPECT_EQ(PositionOf(go.target), QPoint(target.left, target.top) + moved)
          << "comes back where it was left";
      // Leaves Store visible, which the next turn needs for its first click.
      ClickArea(go.target, back.goTos[0].area);
    }
  });
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Navigation, TheLaterAreaTakesClicksWhereTwoOverlap) {
  // On Store, Image4 (Home) covers the bottom rows of Image2 (Books): 115 <= x < 377, 174 <= y < 178.
  RunProgram([&] {
    // The point is inside both areas, so the stacking order decides and Image4 wins.
    ClickAt("Store", QPoint(200, 176));
    EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Home"});
    ClickArea("Home", "Image3");
    // Two rows above the top edge of Image4 at 174, so Image2 alone is under the point.
    ClickAt("Store", QPoint(200, 172));
    EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Book"});
  });
}

TEST_F(Navigation, AStripThatAPictureLeavesUncoveredBelongsToItsArea) {
  // Store's Image13 is 265 x 59 with a picture of 261 x 46: its bottom right corner is bare picture.
  AnswerBoxes({QMessageBox::Ok});
  // The offset (263, 57) is inside the 265 x 59 area but beyond the 261 x 46 picture in both
  // directions. The click at (635, 415) must still bring up the notice.
  RunProgram([&] { ClickAt("Store", QPoint(372 + 263, 358 + 57)); });
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "This Section `s not yet built");
}

TEST_F(Navigation, ATitlePictureDoesNothingAndStartsNoMove) {
  RunProgram([&] {
    for (const PageRow& page : Pages()) {
      SCOPED_TRACE(std::string(page.name));
      // The title is looked up by its pointer kind because its place varies: Image3 on Book,
      // Image2 on Gifts, Image1 elsewhere.
      const auto title = std::ranges::find(page.areas, Plain, &AreaRow::pointer);
      ASSERT_NE(title, page.areas.end());
      vcltest::ShowAndWait(Page(page.name));
      const QPoint before = PositionOf(page.name);
      ClickArea(page.name, title->name);
      // A title lies above the draggable skin, so a drag that went through to the skin would move
      // the page by (30, 20).
      DragBy(page.name, PointOf(page.name, title->name), QPoint(30, 20));
      EXPECT_EQ(PositionOf(page.name), before);
      EXPECT_TRUE(Page(page.name).Widget()->isVisible());
      Page(page.name).Hide();
    }
  });
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(browser_.Calls().empty());
}

TEST_F(Navigation, OnlyALeftPressOnBareSkinMovesThePage) {
  RunProgram([&] {
    const QPoint skin = BareSkinOf("Store");
    // Other buttons go first, while Store is still at its table position; the left drag below then
    // proves that this same point can move the page.
    DragBy("Store", skin, QPoint(40, 25), Qt::RightButton);
    DragBy("Store", skin, QPoint(40, 25), Qt::MiddleButton);
    EXPECT_EQ(PositionOf("Store"), QPoint(47, 64));
    ClickAt("Store", skin, Qt::RightButton);
    EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Store"});

    DragBy("Store", skin, QPoint(40, 25));
    EXPECT_EQ(PositionOf("Store"), QPoint(87, 89));
    // Skips Store, the first row, which has just moved to (87, 89).
    for (const PageRow& page : Pages().subspan(1))
      EXPECT_EQ(PositionOf(page.name), QPoint(page.left, page.top)) << page.name;
  });
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace shell_test
