// The pages on a screen with twice the pixels: the pictures drawn at twice the size, and pages that
// the screen's available area cannot hold moved inside it.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "platform/vcl/Form.h"
#include "platform/vcl/Image.h"
#include "tests/shell/ShoppingFixture.h"

namespace shell_test {
namespace {

// QT_SCALE_FACTOR is read when the Qt application starts, in SetUp.
class Scaled : public ShoppingCentreTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Constructors run before SetUp, so the factor is in place in time.
  Scaled() { ::setenv("QT_SCALE_FACTOR", GetParam(), 1); }
  // Removed again so that later tests in the same process start unscaled.
  ~Scaled() override { ::unsetenv("QT_SCALE_FACTOR"); }

  const qreal ratio_ = std::atof(GetParam());
};

// The suffix makes the names Factor1 and Factor2, as a test name may not start its parameter part
// with arbitrary characters.
INSTANTIATE_TEST_SUITE_P(Screens, Scaled, ::testing::Values("1", "2"),
                         [](const auto& info) { return std::string("Factor") + info.param; });

TEST_P(Scaled, EveryPictureShowsAtTheScreensPixelsAndKeepsItsSize) {
  // If the factor did not take effect, the size checks below would mean nothing, so the test stops
  // here.
  ASSERT_EQ(qGuiApp->devicePixelRatio(), ratio_);
  for (const PageRow& page : Pages()) {
    for (const AreaRow& area : page.areas) {
      SCOPED_TRACE(std::string(page.name) + "." + std::string(area.name));
      const auto& image = dynamic_cast<vcl::TImage&>(Area(page.name, area.name));
      const QImage& shown = image.Picture()->Graphic()->DisplayImage();
      EXPECT_EQ(shown.devicePixelRatio(), ratio_);
      // DisplayImage() is measured in device pixels: at factor 2 it has twice the layout width and
      // height.
      EXPECT_EQ(shown.size(), QSize(area.pictureWidth, area.pictureHeight) * ratio_);
      EXPECT_EQ(image.Picture()->Width(), area.pictureWidth) << "sizes stay in layout pixels";
    }
    const auto& skin = dynamic_cast<vcl::TImage&>(Area(page.name, "CoolForm1"));
    // The skin must be 261x115 at factor 1 and 522x230 at factor 2.
    EXPECT_EQ(skin.Picture()->Graphic()->DisplayImage().size(), QSize(261, 115) * ratio_);
  }
}

TEST_P(Scaled, AShownPageLiesInsideTheAvailableAreaOfTheScreen) {
  RunProgram([&] {
    // Taken once, before the loop, and used for every page.
    const QRect available = Page("Store").Widget()->screen()->availableGeometry();
    for (const PageRow& page : Pages()) {
      SCOPED_TRACE(std::string(page.name));
      vcltest::ShowAndWait(Page(page.name));
      // frameGeometry() includes any window frame, so a decorated window would not equal the
      // designed rectangle.
      const QRect frame = Page(page.name).Widget()->frameGeometry();
      const QRect designed(page.left, page.top, page.width, page.height);
      if (available.contains(designed)) {
        EXPECT_EQ(frame, designed) << "a page that fits stays where it was designed";
      } else if (frame.width() <= available.width() && frame.height() <= available.height()) {
        // The page could fit but was designed partly outside, so it must have been moved fully
        // inside.
        EXPECT_TRUE(available.contains(frame));
      } else {
        // A page too large in some direction cannot fit, but its top left corner must stay
        // reachable.
        EXPECT_TRUE(available.contains(frame.topLeft()));
        // A frame wider than the area has to start at its left edge; one that is only too tall may
        // sit anywhere its right edge still fits.
        EXPECT_TRUE(frame.left() == available.left() || frame.right() <= available.right());
      }
      // Hidden again, so that pages are checked one at a time.
      Page(page.name).Hide();
    }
  });
}

}  // namespace
}  // namespace shell_test
