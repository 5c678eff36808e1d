/*
 * Reads a page from its text definition, checks the widgets that result, and writes the page back
 * to text. The fixture first puts the picture files in place, then LoadedPage fills a new
 * TTestPage from the text. One test follows properties into Qt and clicks through to the handlers.
 * The other compares written text before and after changes and reloads it.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "tests/platform/vcl/TestPage.h"
#include "tests/platform/vcl/VclTesting.h"

namespace {

using vcltest::TTestPage;

class FormLoadingTest : public vcltest::TVclTest {
 protected:
  FormLoadingTest() {
    // Both files must exist before a page is read, since the definition names them as assets.
    WritePicture("pictures/title.jpg", vcltest::Filled(194, 41, Qt::darkBlue), "JPG");
    WritePicture("pictures/area.jpg", vcltest::Filled(68, 43, Qt::darkGreen), "JPG");
  }

  TTestPage& LoadedPage(const std::string& Text) {
    auto* page = new TTestPage(&App());
    classes::ReadComponent(*page, Text);
    return *page;
  }

  // Plain substring search: a bare name such as "Visible" must not occur anywhere in the text for
  // a negative check to pass.
  static bool Has(const std::string& Text, const std::string& Line) {
    return Text.find(Line) != std::string::npos;
  }
};

TEST_F(FormLoadingTest, DefinitionBuildsThePageWithItsAreasHintsAndHandlers) {
  TTestPage& page = LoadedPage(vcltest::kPageDefinition);
  QWidget& window = *page.Widget();
  EXPECT_EQ(window.pos(), QPoint(141, 121));
  EXPECT_EQ(window.size(), QSize(458, 339));
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window.windowTitle(), "Books");
  ASSERT_EQ(page.ControlCount(), 3);
  EXPECT_EQ(page.Controls(0), page.Image1);
  EXPECT_EQ(page.Controls(2), page.Image3);

  vcl::TImage& area = *page.Image2;
  EXPECT_EQ(QRect(area.Left(), area.Top(), area.Width(), area.Height()), QRect(368, 53, 73, 49));
  EXPECT_EQ(area.Widget()->cursor().shape(), Qt::PointingHandCursor);
  // The #13#10 pair in the definition arrives as a single newline.
  EXPECT_EQ(area.Widget()->toolTip(), "Keep in touch with family and friends\nfor 5 cents per minute");
  EXPECT_EQ(page.Image3->Widget()->toolTip(), "");
  EXPECT_NE(dynamic_cast<vcl::TJPEGImage*>(area.Picture()->Graphic()), nullptr);
  // The picture keeps its file width of 68 while the control around it is 73 wide.
  EXPECT_EQ(area.Picture()->Width(), 68);
  EXPECT_FALSE(page.Image1->Widget()->testAttribute(Qt::WA_SetCursor));

  vcltest::ShowAndWait(page);
  vcltest::ClickAt(page, QPoint(380, 60));
  // Image2 covers y 53 to 102 and Image3 starts at 96, so y 100 lies in both; the later control,
  // Image3, gets the click. The title has no handler and adds no entry.
  vcltest::ClickAt(page, QPoint(380, 100));
  vcltest::ClickAt(page, QPoint(130, 70));  // the title
  const std::vector<std::string> expected = {"Image2Click from Image2", "Image3Click from Image3"};
  EXPECT_EQ(page.Clicks, expected);
}

TEST_F(FormLoadingTest, WriterLeavesOutDefaultsAndReadsBackToTheSameText) {
  TTestPage& page = LoadedPage(vcltest::kPageDefinition);
  const std::string written = classes::WriteComponent(page);
  for (const char* line : {"BorderStyle = bsNone", "Font.Name = 'MS Sans Serif'", "Cursor = crHandPoint",
                           "ParentShowHint = False", "ShowHint = True", "OnClick = Image2Click",
                           "Picture.Asset = 'pictures/area.jpg'", "PixelsPerInch = 96"})
    EXPECT_TRUE(Has(written, line)) << line << "\n" << written;
  // The definition does contain Color = clBtnFace, yet the writer drops it because it equals the
  // default.
  for (const char* left : {"Visible", "Stretch", "Align", "Color = clBtnFace", "Transparent", "Position"})
    EXPECT_FALSE(Has(written, left)) << left << "\n" << written;

  vcl::TImage& title = *page.Image1;
  // Each setting now differs from its default, so each must turn up in the text.
  title.SetStretch(true);
  title.SetCenter(true);
  title.Transparent = true;
  title.SetVisible(false);
  title.SetAlign(vcl::TAlign::alBottom);
  page.Position = vcl::TPosition::poScreenCenter;
  const std::string changed = classes::WriteComponent(page);
  for (const char* line : {"Stretch = True", "Center = True", "Transparent = True", "Visible = False",
                           "Align = alBottom", "Position = poScreenCenter"})
    EXPECT_TRUE(Has(changed, line)) << line << "\n" << changed;

  // Neither page nor title may be used after this.
  page.Free();
  TTestPage& again = LoadedPage(changed);
  // Compares the whole text, so a setting lost or altered in reading shows up here.
  EXPECT_EQ(classes::WriteComponent(again), changed);
  EXPECT_TRUE(again.Image1->Stretch());
  EXPECT_FALSE(again.Image1->Visible());
}

}  // namespace
