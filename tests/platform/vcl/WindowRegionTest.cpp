/*
 * Checks that SetWindowRgn turns a region into the mask of a form's Qt widget. The fixture gives
 * the form a 300x200 size that the coordinates in the tests rely on. The tests set a region, clear
 * it, set one that covers nothing, and set one with extreme coordinates, then read the widget's
 * mask back.
 */
#include <gtest/gtest.h>

#include <QRegion>
#include <QWidget>
#include <limits>
#include <vector>

#include "platform/vcl/Form.h"
#include "platform/vcl/WindowRegion.h"
#include "tests/platform/vcl/VclTesting.h"

namespace {

using vcl::SetWindowRgn;
using vcl::TRect;
using vcl::TRedraw;
using vcl::TRegion;

QRegion QtUnion(const std::vector<TRect>& Rects) {
  QRegion shape;
  // QRect takes a size, hence the differences. They must fit in an int, so this helper suits
  // moderate coordinates only.
  for (const TRect& r : Rects) shape += QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  return shape;
}

class WindowRegionTest : public vcltest::TVclTest {
 protected:
  WindowRegionTest() { form_.SetBounds(0, 0, 300, 200); }

  // App() can be used here because the base fixture is built before this member.
  vcl::TForm& form_ = *new vcl::TForm(&App());
};

TEST_F(WindowRegionTest, RegionBecomesTheWindowMaskAndNoneClearsIt) {
  const std::vector<TRect> rects = {{0, 0, 10, 10}, {5, 5, 15, 15}, {40, 0, 60, 200}, {0, 190, 300, 200}};
  SetWindowRgn(form_, TRegion::FromRects(rects), TRedraw::Yes);
  EXPECT_EQ(form_.Widget()->mask(), QtUnion(rects));
  // This point lies beyond both overlapping squares and left of the column that starts at x = 40.
  EXPECT_FALSE(form_.Widget()->mask().contains(QPoint(20, 20)));

  SetWindowRgn(form_, std::nullopt, TRedraw::Yes);
  EXPECT_TRUE(form_.Widget()->mask().isEmpty());
}

TEST_F(WindowRegionTest, EmptyRegionShowsNothingOfTheWindow) {
  SetWindowRgn(form_, TRegion(), TRedraw::No);
  const QRegion mask = form_.Widget()->mask();
  EXPECT_FALSE(mask.isEmpty());  // an empty QRegion would mean "no mask"
  EXPECT_TRUE(mask.intersected(QRect(0, 0, 300, 200)).isEmpty());
}

TEST_F(WindowRegionTest, ExtremeCoordinatesAreCutToWhatAWindowCanReach) {
  constexpr int32_t kLo = std::numeric_limits<int32_t>::min();
  constexpr int32_t kHi = std::numeric_limits<int32_t>::max();
  // Together they cover everything above y = 100 and, below that, everything from x = 150 on.
  SetWindowRgn(form_, TRegion::FromRects(std::vector<TRect>{{kLo, kLo, kHi, 100}, {150, kLo, kHi, kHi}}),
               TRedraw::No);
  const QRegion mask = form_.Widget()->mask();
  EXPECT_TRUE(mask.contains(QPoint(0, 0)));
  EXPECT_TRUE(mask.contains(QPoint(299, 99)));
  EXPECT_TRUE(mask.contains(QPoint(299, 199)));
  // Just left of the second rectangle and just below the first, so cutting the coordinates must
  // not move these inner edges.
  EXPECT_FALSE(mask.contains(QPoint(149, 100)));
}

}  // namespace
