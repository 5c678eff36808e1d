/*
 * Exercises the skin control as a part of its form: how placing it changes the form's border, how
 * dragging it moves the window, how it treats pictures and masks, and how it is read and written.
 * Most tests start from AddSkin, which makes the fixture's form both owner and parent; some leave
 * the skin without a parent, or give it a panel, to show what depends on placement. The loading
 * tests use TSkinnedPage, whose class information lets the reader fill its CoolForm1 field from
 * the definition text.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <string>
#include <vector>

#include "platform/classes/FormParser.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/classes/Properties.h"
#include "platform/vcl/Form.h"
#include "skin/CoolForm.h"
#include "skin/SkinClasses.h"
#include "tests/platform/vcl/VclTesting.h"

namespace {

using skin::TCoolForm;
using skin::TRegionType;
using vcl::TForm;

// A page as the shell has them: a skin at the bottom, areas above it.
class TSkinnedPage : public TForm {
  // Brings in the declaration of StaticClassInfo, which is defined below the class.
  VELMORA_CLASS_INFO()

 public:
  explicit TSkinnedPage(TComponent* AOwner) : TForm(AOwner) {}

  // Stays null until a definition with a component of this name is read; ComponentField ties the
  // name to the member.
  TCoolForm* CoolForm1 = nullptr;
};

// Both objects are static because the returned reference, and the field list it uses, must outlive
// the call. They are set up on the first call, so the parent's information is fetched when needed
// and not in some order of start-up.
const classes::TClassInfo& TSkinnedPage::StaticClassInfo() {
  static const classes::TFieldInfo fields[] = {
      classes::props::ComponentField("CoolForm1", &TSkinnedPage::CoolForm1)};
  static const classes::TClassInfo info{
      .Name = "TSkinnedPage", .Parent = &TForm::StaticClassInfo(), .Fields = fields};
  return info;
}

// The position of 5 and 7 is deliberately not what a loaded skin ends up with: the tests expect 0
// and 0. Mask2 must remain the skin's last property, because the write-back test finds the
// original bytes with Properties.back().
std::string PageWithMask(const std::string& Mask2) {
  return "object Page: TSkinnedPage\n"
         "  Left = 47\n  Top = 64\n  ClientHeight = 424\n  ClientWidth = 745\n"
         "  object CoolForm1: TCoolForm\n"
         "    left = 5\n    top = 7\n    width = 745\n    height = 424\n"
         "    Align = alClient\n    Hint = 'Office product section'\n    ShowHint = True\n"
         "    Picture.Asset = 'skin.bmp'\n    Stretch = True\n"
         "    Mask2 = {" +
         Mask2 +
         "}\n"
         "  end\n"
         "  object Image2: TImage\n"
         "    Left = 112\n    Top = 129\n    Width = 265\n    Height = 49\n"
         "  end\n"
         "end\n";
}

// The "Mask2" bytes of the first component below the root in a written definition.
std::vector<uint8_t> WrittenMask(const std::string& Text) {
  // The skin has to be the first child; at() throws if the root has none.
  const classes::TFormObject root = classes::ParseForm(Text);
  for (const classes::TFormProperty& p : root.Children.at(0).Properties)
    if (p.Name == "Mask2") return p.Value.Bytes;
  ADD_FAILURE() << "no Mask2 in\n" << Text;
  return {};
}

class CoolFormTest : public vcltest::TVclTest {
 protected:
  CoolFormTest() : form_(*new TForm(&App())) {
    skin::RegisterSkinClasses();
    // The two pictures differ in size and colour, so a width of 26 can only come from this one.
    WritePicture("skin.bmp", vcltest::Filled(26, 11, Qt::red), "BMP");
    WritePicture("area.jpg", vcltest::Filled(30, 14, Qt::blue), "JPG");
    // The drag tests count from this position: a move by (30, 40) must end at (130, 120).
    form_.SetBounds(100, 80, 300, 200);
  }

  // The order matters little to the owner but much to the form: it is SetParent that makes the
  // form borderless. The form owns the control, so callers get a plain reference.
  TCoolForm& AddSkin() {
    auto* skin = new TCoolForm(&form_);
    skin->SetParent(&form_);
    // Counts presses that reach the control's own event, so that a test can show that a drag
    // raises none.
    skin->OnMouseDown = [this](classes::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
      ++mouseDowns_;
    };
    return *skin;
  }

  // Presses Button at Press (window coordinates), moves the pointer by Delta in two steps and
  // releases it there.
  void Drag(Qt::MouseButton Button, QPoint Press, QPoint Delta) {
    // Null until the native window exists, so the form must have been shown before a drag.
    QWindow* window = form_.Widget()->windowHandle();
    // Targets are kept in screen coordinates because the window moves under the pointer. With the
    // window at (100, 80), a press at (50, 50) is (150, 130) on screen. The first step goes to
    // (165, 150) and takes the window to (115, 100); the second goes to (180, 170), which is then
    // (65, 70) in the window.
    const QPoint start = window->mapToGlobal(Press);
    QTest::mousePress(window, Button, {}, Press);
    QTest::mouseMove(window, window->mapFromGlobal(start + Delta / 2));
    QTest::mouseMove(window, window->mapFromGlobal(start + Delta));
    QTest::mouseRelease(window, Button, {}, window->mapFromGlobal(start + Delta));
  }

  TForm& form_;
  int mouseDowns_ = 0;
};

// The skin has no parent here, so these values come from the constructor alone.
TEST_F(CoolFormTest, NewSkinFillsItsParentAndOwnsItsMask) {
  auto* skin = new TCoolForm(&form_);
  EXPECT_EQ(skin->Align(), vcl::TAlign::alClient);
  EXPECT_TRUE(skin->Draggable);
  ASSERT_NE(skin->Mask(), nullptr);
  EXPECT_EQ(skin->Mask()->Owner(), skin);
}

TEST_F(CoolFormTest, PlacingOnAFramedFormMakesItBorderlessAndPinsTheSkinAtTheOrigin) {
  vcltest::ShowAndWait(form_);
  // Without this check the test would prove nothing on a form that had no frame to lose.
  ASSERT_FALSE(form_.Widget()->windowFlags() & Qt::FramelessWindowHint);
  TCoolForm& skin = AddSkin();
  EXPECT_EQ(form_.BorderStyle(), vcl::TFormBorderStyle::bsNone);
  EXPECT_TRUE(form_.Widget()->windowFlags() & Qt::FramelessWindowHint);
  // Qt hides a widget when its window flags change, so a form that was on screen has to be shown
  // again.
  EXPECT_TRUE(form_.Widget()->isVisible());
  EXPECT_EQ(QRect(skin.Left(), skin.Top(), skin.Width(), skin.Height()), QRect(0, 0, 300, 200));

  // Alignment is switched off first; otherwise it could be what holds the skin at the origin.
  // Writing 50 must then fail to move it, while width and height below accept new values.
  skin.SetAlign(vcl::TAlign::alNone);
  const classes::TClassInfo& info = skin.ClassInfo();
  for (const char* name : {"Left", "top"}) {
    const classes::TPropInfo* p = info.FindProperty(name);
    ASSERT_NE(p, nullptr);
    p->Set(skin, classes::TPropValue(int64_t{50}));
  }
  // Lookup ignores case but the property keeps its lower-case name, which is also the spelling in
  // written definitions, as in "top = 0".
  EXPECT_EQ(info.FindProperty("Top")->Name, "top");
  EXPECT_EQ(skin.Left(), 0);
  EXPECT_EQ(skin.Top(), 0);
  info.FindProperty("width")->Set(skin, classes::TPropValue(int64_t{120}));
  skin.WriteHeight(30);
  EXPECT_EQ(QSize(skin.Width(), skin.Height()), QSize(120, 30));
}

TEST_F(CoolFormTest, ParentThatIsNotAFormIsAcceptedAsItIs) {
  auto* panel = new vcl::TWinControl(&form_);
  panel->SetParent(&form_);
  panel->SetBounds(20, 30, 100, 50);
  auto* skin = new TCoolForm(&form_);
  skin->SetParent(panel);
  EXPECT_EQ(skin->Parent(), panel);
  // Only the direct parent counts: the panel stands on a form, yet that form keeps its border.
  EXPECT_EQ(form_.BorderStyle(), vcl::TFormBorderStyle::bsSizeable);
  // The skin fills the panel and not the form, and its position is relative to the panel, hence 0
  // and 0 and not 20 and 30.
  EXPECT_EQ(QRect(skin->Left(), skin->Top(), skin->Width(), skin->Height()), QRect(0, 0, 100, 50));
}

TEST_F(CoolFormTest, OnlyALeftPressMovesTheWindowUntilTheButtonIsReleased) {
  AddSkin();
  // A second window of the same application, which must stay where it is while the first is
  // dragged.
  TForm& other = *new TForm(&App());
  other.SetBounds(500, 400, 50, 50);
  vcltest::ShowAndWait(other);
  vcltest::ShowAndWait(form_);

  Drag(Qt::RightButton, QPoint(50, 50), QPoint(30, 40));
  Drag(Qt::MiddleButton, QPoint(50, 50), QPoint(30, 40));
  EXPECT_EQ(form_.Widget()->pos(), QPoint(100, 80));

  Drag(Qt::LeftButton, QPoint(50, 50), QPoint(30, 40));
  EXPECT_EQ(form_.Widget()->pos(), QPoint(130, 120));
  // The form's own Left and Top have to follow the widget, or later reads of them would give the
  // old place.
  EXPECT_EQ(QPoint(form_.Left(), form_.Top()), QPoint(130, 120));
  QTest::mouseMove(form_.Widget()->windowHandle(), QPoint(10, 10));  // released: no move
  EXPECT_EQ(form_.Widget()->pos(), QPoint(130, 120));
  EXPECT_EQ(other.Widget()->pos(), QPoint(500, 400));
  EXPECT_EQ(mouseDowns_, 0);  // the press raises no event of the control
}

TEST_F(CoolFormTest, NothingMovesWhenNotDraggableOrWhenTheAreaAboveTakesThePress) {
  TCoolForm& skin = AddSkin();
  auto* area = new vcl::TImage(&form_);
  area->SetParent(&form_);
  area->SetBounds(150, 20, 100, 50);  // a title: no handler
  vcltest::ShowAndWait(form_);

  // The press at (160, 30) lies inside the area, which spans 150 to 250 and 20 to 70. The later
  // press at (50, 50) misses it, so there Draggable alone prevents the move.
  Drag(Qt::LeftButton, QPoint(160, 30), QPoint(30, 40));
  EXPECT_EQ(form_.Widget()->pos(), QPoint(100, 80));
  skin.Draggable = false;
  Drag(Qt::LeftButton, QPoint(50, 50), QPoint(30, 40));
  EXPECT_EQ(form_.Widget()->pos(), QPoint(100, 80));
}

TEST_F(CoolFormTest, PictureOfAPlacedSkinIsKeptAsABitmap) {
  TCoolForm& placed = AddSkin();
  placed.Picture()->SetAsset("skin.bmp");
  EXPECT_EQ(placed.Picture()->Bitmap()->Width(), 26);
  placed.Picture()->SetAsset("area.jpg");
  // A placed skin holds on to a bitmap: the JPEG neither replaces it with another graphic class
  // nor fills it. The skin without a parent below takes the JPEG as it is.
  ASSERT_NE(dynamic_cast<vcl::TBitmap*>(placed.Picture()->Graphic()), nullptr);
  EXPECT_TRUE(placed.Picture()->Graphic()->Empty());

  auto* loose = new TCoolForm(&form_);
  loose->Picture()->SetAsset("area.jpg");
  EXPECT_NE(dynamic_cast<vcl::TJPEGImage*>(loose->Picture()->Graphic()), nullptr);
}

TEST_F(CoolFormTest, MaskWriteTakesTheNewMaskOverAndNilChangesNothing) {
  TCoolForm& skin = AddSkin();
  TRegionType* first = skin.Mask();
  // Null is ignored, not stored, so the mask the skin was created with remains.
  skin.SetMask(nullptr);
  EXPECT_EQ(skin.Mask(), first);
  auto replacement = std::make_unique<TRegionType>();
  TRegionType* second = replacement.get();
  skin.SetMask(std::move(replacement));
  EXPECT_EQ(skin.Mask(), second);
  EXPECT_EQ(second->Owner(), &skin);
}

TEST_F(CoolFormTest, LoadedPageIsBorderlessWithTheSkinStretchedBeneathTheAreas) {
  auto* page = new TSkinnedPage(&App());
  // The block holds a length of 4 and no data, which leaves no region. The window therefore keeps
  // its full rectangle, and its corners can be checked for colour.
  classes::ReadComponent(*page, PageWithMask("04000000"));
  TCoolForm& skin = *page->CoolForm1;
  EXPECT_TRUE(page->Widget()->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(page->Controls(0), &skin);
  EXPECT_EQ(QRect(skin.Left(), skin.Top(), skin.Width(), skin.Height()), QRect(0, 0, 745, 424));
  EXPECT_EQ(skin.Widget()->toolTip(), "Office product section");
  vcltest::ShowAndWait(*page);
  const QImage shot = vcltest::Render(*page);
  // The picture is only 26 by 11, so red in the far corner at (744, 423) shows that it was
  // stretched.
  EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(shot.pixelColor(744, 423), QColor(Qt::red));
}

TEST_F(CoolFormTest, Mask2IsWrittenBackAsReadAndAsAnEmptyMaskWhenNoneWasRead) {
  // One rectangle: N = 48, then the 32-byte header and the 16-byte rectangle, as stored.
  std::string oneRectangle =
      "30000000"
      "20000000"
      "01000000"
      "01000000"
      "10000000"
      "00000000"
      "00000000"
      "0A000000"
      "0A000000";
  // Left, top, right and bottom of the single rectangle, equal to the bounds that end the header.
  // The block is 52 bytes long, 104 hex digits.
  oneRectangle +=
      "00000000"
      "00000000"
      "0A000000"
      "0A000000";
  for (const std::string& mask : {std::string("00000000"), oneRectangle}) {
    auto* page = new TSkinnedPage(&App());
    classes::ReadComponent(*page, PageWithMask(mask));
    const std::string written = classes::WriteComponent(*page);
    const std::vector<uint8_t> bytes = WrittenMask(written);
    const classes::TFormValue original =
        classes::ParseForm(PageWithMask(mask)).Children.at(0).Properties.back().Value;
    EXPECT_EQ(bytes, original.Bytes) << written;
    for (const char* line : {"left = 0", "top = 0", "width = 745", "height = 424"})
      EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;
    // True is the default and is left out of the text; only False is written, as the end of this
    // test shows.
    EXPECT_EQ(written.find("Draggable"), std::string::npos);
    page->Free();
  }

  // This skin was made in code and never read a Mask2, yet the property is still written, as a
  // length of zero.
  auto* skin = new TCoolForm(&form_);
  skin->SetParent(&form_);
  skin->Draggable = false;
  const std::string written = classes::WriteComponent(form_);
  EXPECT_EQ(WrittenMask(written), std::vector<uint8_t>(4, 0));
  EXPECT_NE(written.find("Draggable = False"), std::string::npos) << written;
}

}  // namespace
