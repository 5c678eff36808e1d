// The pages as the user finds them: windows, skins, areas, hints and the state right after start.
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <string>

#include "modem/drivers/DriverRegistry.h"
#include "platform/classes/ClassInfo.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/Image.h"
#include "shell/ShoppingPage.h"
#include "skin/CoolForm.h"
#include "tests/shell/ShoppingFixture.h"

namespace shell_test {
namespace {

using Layout = ShoppingCentreTest;

// The tooltip that resting the pointer at at shows, or nothing.
QString ToolTipAt(std::string_view pageName, QPoint at) {
  // The point at is in window coordinates, but a help event carries its position relative to the
  // receiver, so it is mapped for the child. Without the test for acceptance at the end, a tooltip
  // still up from an earlier call could be taken for this one's.
  QWidget* window = Page(pageName).Widget();
  QWidget* under = window->childAt(at);
  QWidget* target = under ? under : window;
  QHelpEvent event(QEvent::ToolTip, target->mapFrom(window, at), window->mapToGlobal(at));
  QApplication::sendEvent(target, &event);
  // The event goes up from the widget under the pointer until one shows a tooltip and accepts it.
  return event.isAccepted() ? QToolTip::text() : QString();
}

// Compares each page with its table row before any page is shown, so the values are those set at
// creation. The ASSERTs guard the casts and indexes after them; one that fails ends the test, and
// later pages are then not looked at.
TEST_F(Layout, EveryPageHasItsWindowSkinAndAreas) {
  for (const PageRow& row : Pages()) {
    SCOPED_TRACE(std::string(row.name));
    vcl::TForm& page = Page(row.name);
    EXPECT_EQ(page.ClassName(), row.className);
    EXPECT_EQ(page.Caption(), row.caption);
    EXPECT_EQ(page.BorderStyle(), vcl::TFormBorderStyle::bsNone);
    EXPECT_TRUE(page.Widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(page.Widget()->geometry(), QRect(row.left, row.top, row.width, row.height));
    // Without a frame the outer and inner rectangles must be equal; a title bar or border would
    // make the first larger.
    EXPECT_EQ(page.Widget()->frameGeometry(), page.Widget()->geometry());
    EXPECT_EQ(page.Position, vcl::TPosition::poDesigned);
    EXPECT_EQ(page.Color(), vcl::clBtnFace);
    EXPECT_EQ(page.Font()->Name, "MS Sans Serif");
    EXPECT_EQ(page.Font()->Height, -11);
    EXPECT_EQ(page.Font()->Color, vcl::clWindowText);
    EXPECT_EQ(page.Font()->Charset, vcl::DEFAULT_CHARSET);
    EXPECT_EQ(page.Font()->Style, 0u);
    EXPECT_EQ(page.PixelsPerInch, 96);
    EXPECT_EQ(page.TextHeight, 13);
    EXPECT_FALSE(page.ShowHint());

    // The skin lies at the bottom, the areas above it in their order.
    ASSERT_EQ(page.ControlCount(), static_cast<int>(1 + row.areas.size()));
    // Index 0 is the bottom of the stacking order. The skin has to be there, or it would cover
    // areas and take their clicks.
    auto* skin = dynamic_cast<skin::TCoolForm*>(page.Controls(0));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->Name(), "CoolForm1");
    EXPECT_EQ(skin->Widget()->geometry(), QRect(0, 0, row.width, row.height));
    EXPECT_EQ(skin->Align(), vcl::TAlign::alClient);
    EXPECT_TRUE(skin->Stretch());
    EXPECT_TRUE(skin->Draggable);
    // The picture has one size on all pages and is stretched to the client area, on Store from 261
    // x 115 to 745 x 424.
    EXPECT_EQ(skin->Picture()->Width(), 261);
    EXPECT_EQ(skin->Picture()->Height(), 115);
    EXPECT_EQ(skin->Hint(), row.skinHint);
    EXPECT_EQ(skin->ShowHint(), row.skinShowsHints);
    EXPECT_TRUE(page.Widget()->mask().isEmpty()) << "a page is a plain rectangle";

    for (size_t i = 0; i < row.areas.size(); ++i) {
      const AreaRow& area = row.areas[i];
      SCOPED_TRACE(std::string(area.name));
      // Index 0 is taken by the skin, so table row i is control i + 1; Store's Image1 in row 0 is
      // control 1. This ties the order of the table rows to the stacking order.
      vcl::TControl* control = page.Controls(static_cast<int>(i + 1));
      auto* image = dynamic_cast<vcl::TImage*>(control);
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(dynamic_cast<skin::TCoolForm*>(control), nullptr);
      EXPECT_EQ(image->Name(), area.name);
      EXPECT_EQ(image->Widget()->geometry(), QRect(area.left, area.top, area.width, area.height));
      EXPECT_EQ(image->Picture()->Width(), area.pictureWidth);
      EXPECT_EQ(image->Picture()->Height(), area.pictureHeight);
      // With neither stretching nor centring, a picture keeps its own size at the top left of its
      // area, so the area's size and the picture's size are checked apart.
      EXPECT_FALSE(image->Stretch());
      EXPECT_FALSE(image->Center());
      EXPECT_FALSE(image->Transparent);
      EXPECT_NE(page.ClassInfo().FindField(area.name), nullptr) << "no field for the area";

      // The pointer kind decides cursor, handler and handler name together. A Hand area Image2
      // must have the handler Image2Click; a Plain one has an empty handler name and the arrow.
      const bool hand = area.pointer == Hand;
      EXPECT_EQ(image->Cursor(), hand ? vcl::crHandPoint : vcl::crDefault);
      EXPECT_EQ(image->Widget()->cursor().shape(), hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
      EXPECT_EQ(static_cast<bool>(image->OnClick), hand);
      EXPECT_EQ(image->EventHandlerName("OnClick"), hand ? std::string(area.name) + "Click" : std::string());

      EXPECT_EQ(image->Hint(), area.hint);
      EXPECT_EQ(image->ShowHint(), !area.hint.empty());
    }
  }
}

TEST_F(Layout, ThePagesFieldsHoldTheirComponents) {
  // The order must follow the rows of Pages(), since both are walked with one index. The size
  // check below keeps that index inside the array.
  const shell::TShoppingPage* pages[] = {shell::Store,  shell::Book,  shell::Home,    shell::games,
                                         shell::Office, shell::Gifts, shell::Computer};
  ASSERT_EQ(std::size(pages), Pages().size());
  for (size_t p = 0; p < Pages().size(); ++p) {
    const PageRow& row = Pages()[p];
    SCOPED_TRACE(std::string(row.name));
    ASSERT_EQ(pages[p], &Page(row.name));
    EXPECT_EQ(pages[p]->CoolForm1, pages[p]->Controls(0));
    for (const AreaRow& area : row.areas)
      EXPECT_EQ(pages[p]->AreaImage(area.name), &Area(row.name, area.name)) << area.name;
  }
  EXPECT_EQ(shell::Store->AreaImage("image4"), &Area("Store", "Image4")) << "names compare without case";
  // Store's areas end at Image15, so this name is unknown and the lookup gives null instead of
  // failing.
  EXPECT_EQ(shell::Store->AreaImage("Image16"), nullptr);
}

TEST_F(Layout, TheApplicationCreatesTheSevenPagesInOrderWithStoreAsMainWindow) {
  EXPECT_EQ(application_->Title(), "Velmora Shopping Centre 1.0.0");
  EXPECT_EQ(warnings_, "");
  ASSERT_EQ(application_->ComponentCount(), 7);
  const char* order[] = {"Store", "Book", "Home", "games", "Office", "Gifts", "Computer"};
  // Creation order shows in the component indexes, and it is the order of the page table too.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(application_->Components(i)->Name(), order[i]);
  EXPECT_EQ(application_->MainForm(), shell::Store);
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  EXPECT_EQ(QCoreApplication::applicationVersion(), "1.0.0.700");
  const modem::TModemDriverClass* driverClass = nullptr;
  EXPECT_TRUE(modem::FindModemDriver("US Robotics", driverClass)) << "the modem library's start-up ran";
}

class ASettingsFileWithFaults : public ShoppingCentreTest {
 protected:
  // These lines are added to the fixture's own settings. The heading is good; the next line has no
  // equals sign, and the last is well formed but has a key that the section does not know.
  std::string MoreSettings() override { return "[Links]\nthis is no setting\nColour = blue\n"; }
};

TEST_F(ASettingsFileWithFaults, ItsFaultsAreReportedAtStartALineEach) {
  const std::string path = SettingsFile().string();
  EXPECT_EQ(warnings_, path + ":9: skipped: not a key = value line\n" + path +
                           ":10: skipped: unknown key 'Colour' in [Links]\n");
}

TEST_F(Layout, RightAfterStartOnlyStoreIsVisibleFramelessAtItsPlace) {
  EXPECT_EQ(VisiblePages(), std::vector<std::string>{}) << "pages are created hidden";
  RunProgram([&] {
    EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Store"});
    const QWidget* store = Page("Store").Widget();
    EXPECT_EQ(store->frameGeometry(), QRect(47, 64, 745, 424));
    EXPECT_TRUE(store->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Asks the native window as well as the widget, so a position that did not reach the window
    // itself would show here.
    EXPECT_EQ(store->windowHandle()->geometry(), QRect(47, 64, 745, 424));
  });
}

// A skin tooltip needs both a text and the switch to show it. Office has a text but the switch is
// off, Gifts has the switch on but no text, and Store has both.
TEST_F(Layout, SkinHintsShowOnBareSkinOfStoreOnly) {
  RunProgram([&] {
    for (const PageRow& page : Pages()) {
      SCOPED_TRACE(std::string(page.name));
      vcltest::ShowAndWait(Page(page.name));
      const QString expected = page.name == "Store" ? "Office product section" : "";
      EXPECT_EQ(ToolTipAt(page.name, BareSkinOf(page.name)), expected);
      // Store is visible from the start and is the first row, so hiding each page at the end of
      // its turn leaves one page up at a time.
      Page(page.name).Hide();
    }
  });
}

TEST_F(Layout, AreaHintsShowOverTheirAreasAndComputersAreTwoLines) {
  RunProgram([&] {
    vcltest::ShowAndWait(Page("Computer"));
    // The hint in the page table breaks its line with a carriage return and a newline; the tooltip
    // is expected to hold the newline alone.
    EXPECT_EQ(ToolTipAt("Computer", PointOf("Computer", "Image11")),
              "Keep in touch with family and friends\nfor 5 cents per minute");
    EXPECT_EQ(ToolTipAt("Computer", PointOf("Computer", "Image13")),
              "Western Union Money Transfer(R) transactions\nWestern Union Telegram(sm) messages");
    EXPECT_TRUE(ToolTipAt("Computer", PointOf("Computer", "Image12")).contains("www."))
        << "names the web address";
    EXPECT_EQ(ToolTipAt("Computer", PointOf("Computer", "Image1")), "") << "a title without a hint";
    vcltest::ShowAndWait(Page("Store"));
    EXPECT_EQ(ToolTipAt("Store", PointOf("Store", "Image15")), "Earn $400-$1000 working at home / week");
    // Over an area without a hint of its own, the skin's hint beneath does not show through.
    EXPECT_EQ(ToolTipAt("Store", PointOf("Store", "Image2")), "");
  });
}

}  // namespace
}  // namespace shell_test
