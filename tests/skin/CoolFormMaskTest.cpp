/*
 * Follows the "Mask2" property of a skin from the form definition to the window's shape and back
 * into written text. Helpers build the binary block, turn it into hex and wrap it in a definition;
 * the fixture loads that into a form and reads the stored bytes back through the writer. The tests
 * tell two results apart, the region kept by the mask object and the shape applied to the window,
 * since one can exist without the other. Damaged blocks are covered too: a negative length fails
 * the load, the other cases just leave no region.
 */
#include <gtest/gtest.h>

#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/classes/FormParser.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/RegionData.h"
#include "skin/CoolForm.h"
#include "skin/SkinClasses.h"
#include "tests/platform/vcl/VclTesting.h"

namespace {

using Bytes = std::vector<uint8_t>;
using skin::TCoolForm;
using vcl::TRect;
using vcl::TRegion;

// Writes the low 32 bits, lowest byte first: 48 becomes 30 00 00 00 in hex, and -1 becomes four FF
// bytes. The cast to unsigned comes before the shift so that negative values are cut into plain
// bytes.
void PutInt32(Bytes& Out, int64_t Value) {
  for (int shift = 0; shift < 32; shift += 8)
    Out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(Value) >> shift));
}

// The "Mask2" block: N, then the N bytes of region data.
Bytes MaskBlock(const Bytes& RegionData, std::optional<int32_t> N = std::nullopt) {
  Bytes block;
  // Without N the true size is stored. Passing N makes the length disagree with the data that
  // follow, which is how several of the damaged blocks are made.
  PutInt32(block, N.value_or(static_cast<int32_t>(RegionData.size())));
  block.insert(block.end(), RegionData.begin(), RegionData.end());
  return block;
}

// The result is a 32-byte header followed by 16 bytes per rectangle, so one rectangle gives 48
// bytes. value() throws if no region could be made of the rectangles.
Bytes RegionBytes(const std::vector<TRect>& Rects) {
  return vcl::GetRegionData(TRegion::FromRects(Rects).value());
}

// The high half of each byte comes first, so 48 gives "30". An empty block gives an empty string
// and thereby the definition "Mask2 = {}".
std::string Hex(const Bytes& Block) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const uint8_t b : Block) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 0xF];
  }
  return hex;
}

// Keep Mask2 below Picture.Asset: a change of picture drops the region, as
// PictureChangeDropsTheRegionButNotTheShape shows. The size of 300 by 200 is the extent of
// kTwoRects.
std::string Definition(const Bytes& Mask) {
  return "object MaskForm: TForm\n"
         "  ClientWidth = 300\n"
         "  ClientHeight = 200\n"
         "  object CoolForm1: TCoolForm\n"
         "    width = 300\n"
         "    height = 200\n"
         "    Picture.Asset = 'skin.bmp'\n"
         "    Stretch = True\n"
         "    Mask2 = {" +
         Hex(Mask) +
         "}\n"
         "  end\n"
         "end\n";
}

// Right and Bottom lie just outside the rectangle while QRect takes a size, so {50, 60, 250, 200}
// becomes 200 wide and 140 high.
QRegion Shape(const std::vector<TRect>& Rects) {
  QRegion shape;
  for (const TRect& r : Rects) shape += QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  return shape;
}

// An L-shaped window: a bar across the top and a narrower block below it.
const std::vector<TRect> kTwoRects = {{0, 0, 300, 60}, {50, 60, 250, 200}};

class CoolFormMaskTest : public vcltest::TVclTest {
 protected:
  // Both steps must precede Load: the reader meets the class name TCoolForm in the text, and
  // Picture.Asset names this file.
  CoolFormMaskTest() {
    skin::RegisterSkinClasses();
    WritePicture("skin.bmp", vcltest::Filled(30, 20, Qt::darkCyan), "BMP");
  }

  void Load(const Bytes& Mask, classes::TReadOptions Options = {}) {
    classes::ReadComponent(form_, Definition(Mask), Options);
  }

  // Null when the component is missing or has another class.
  // NegativeLengthFailsTheLoadWithARangeError relies on that to show that nothing was left behind.
  TCoolForm* Skin() const { return dynamic_cast<TCoolForm*>(form_.FindComponent("CoolForm1")); }
  QWidget& Window() const { return *form_.Widget(); }

  // The "Mask2" block as the form writer stores it.
  Bytes StoredMask() const {
    const classes::TFormObject root = classes::ParseForm(classes::WriteComponent(form_));
    for (const classes::TFormObject& child : root.Children)
      for (const classes::TFormProperty& p : child.Properties)
        if (p.Name == "Mask2") return p.Value.Bytes;
    // FAIL() can't be used here, because it returns without a value; ADD_FAILURE records the
    // failure and lets the empty result go back.
    ADD_FAILURE() << "no Mask2 written";
    return {};
  }

  // The application is given as owner, so the fixture keeps a reference and deletes nothing.
  vcl::TForm& form_ = *new vcl::TForm(&App());
};

TEST_F(CoolFormMaskTest, EmptyMaskReadsAndWritesAsFourZeroBytes) {
  Load({0, 0, 0, 0});
  ASSERT_TRUE(Skin());
  EXPECT_FALSE(Skin()->Mask()->Region());
  EXPECT_TRUE(Window().mask().isEmpty());
  EXPECT_EQ(StoredMask(), Bytes({0, 0, 0, 0}));
}

TEST_F(CoolFormMaskTest, OneRectangleIsStoredWithN48AndRoundTrips) {
  const Bytes block = MaskBlock(RegionBytes({{10, 20, 110, 70}}));
  ASSERT_EQ(block.size(), 52u);
  // The length counts only the region data and not itself, hence 48 in a block of 52 bytes.
  EXPECT_EQ(Bytes(block.begin(), block.begin() + 4), Bytes({48, 0, 0, 0}));
  Load(block);
  ASSERT_TRUE(Skin()->Mask()->Region());
  EXPECT_EQ(Skin()->Mask()->Region()->Rects(), (std::vector<TRect>{{10, 20, 110, 70}}));
  EXPECT_EQ(StoredMask(), block);
}

TEST_F(CoolFormMaskTest, RegionReadAtRunTimeShapesTheWindow) {
  Load(MaskBlock(RegionBytes(kTwoRects)));
  const QRegion mask = Window().mask();
  EXPECT_EQ(mask, Shape(kTwoRects));
  EXPECT_TRUE(mask.contains(QPoint(10, 10)));
  EXPECT_TRUE(mask.contains(QPoint(150, 150)));
  EXPECT_FALSE(mask.contains(QPoint(10, 150)));  // beside the lower block
  // The lower block ends at 250 and the window at 300, so this point is inside the window's bounds
  // but outside its shape.
  EXPECT_FALSE(mask.contains(QPoint(260, 199)));
  // The mask keeps its own region for the writer.
  EXPECT_EQ(StoredMask(), MaskBlock(RegionBytes(kTwoRects)));
}

// A designer must see the whole form, yet saving it must not lose the mask. So the region is kept
// and written, and only the shaping is left out.
TEST_F(CoolFormMaskTest, RegionReadInDesignModeShapesNothingAndIsWrittenBack) {
  const Bytes block = MaskBlock(RegionBytes(kTwoRects));
  Load(block, {.Designing = true});
  EXPECT_TRUE(Skin()->IsDesigning());
  EXPECT_TRUE(Window().mask().isEmpty());
  ASSERT_TRUE(Skin()->Mask()->Region());
  EXPECT_EQ(StoredMask(), block);
}

// The mask object and the window part here: the next save stores an empty mask, while the window
// on screen keeps the outline it got when it was loaded.
TEST_F(CoolFormMaskTest, PictureChangeDropsTheRegionButNotTheShape) {
  Load(MaskBlock(RegionBytes(kTwoRects)));
  WritePicture("other.bmp", vcltest::Filled(10, 10, Qt::red), "BMP");
  Skin()->Picture()->SetAsset("other.bmp");
  EXPECT_FALSE(Skin()->Mask()->Region());
  EXPECT_EQ(StoredMask(), Bytes({0, 0, 0, 0}));
  EXPECT_EQ(Window().mask(), Shape(kTwoRects));
}

TEST_F(CoolFormMaskTest, NegativeLengthFailsTheLoadWithARangeError) {
  try {
    // The region data are intact, so the length of -1 alone causes the error.
    Load(MaskBlock(RegionBytes(kTwoRects), -1));
    FAIL() << "the form loaded";
  } catch (const rtl::ERangeError& e) {
    EXPECT_NE(std::string(e.what()).find("Mask2"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(Skin());  // the read took back what it created
  EXPECT_TRUE(Window().mask().isEmpty());
}

TEST_F(CoolFormMaskTest, BadMaskDataLeaveNoRegionAndReportNothing) {
  const Bytes one = RegionBytes({{0, 0, 100, 100}});
  Bytes wrongType = one;
  // Byte 4 is the lowest byte of the header's second 32-bit field, the type, which is 1 in valid
  // data.
  wrongType[4] = 2;
  Bytes inverted = one;
  // The header takes bytes 0 to 31, so the first rectangle starts at 32 with its left edge.
  inverted[32] = 120;  // the rectangle's left, beyond its right (100)
  const Bytes full = MaskBlock(one);
  struct TCase {
    const char* Name;
    Bytes Block;
  };
  // Each block breaks a different rule. The 40 bytes cut from the full block are 4 of length and
  // 36 of the promised 48. An N of 40 covers the header and only half a rectangle, and the block
  // one byte short has a matching N of 47.
  const TCase cases[] = {
      {"no bytes", {}},
      {"part of the length", {48, 0, 0}},
      {"length without data", {48, 0, 0, 0}},
      {"fewer than N bytes", Bytes(full.begin(), full.begin() + 40)},
      {"N far beyond the data", MaskBlock(one, 0x7FFFFFFF)},
      {"N shorter than the data", MaskBlock(one, 40)},
      {"N not a whole rectangle", MaskBlock(Bytes(one.begin(), one.end() - 1))},
      {"another header type", MaskBlock(wrongType)},
      {"a rectangle with right left of left", MaskBlock(inverted)},
      {"text instead of data", MaskBlock({'h', 'e', 'l', 'l', 'o'})},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new form for each case, so that no region or shape from an earlier block can affect the
    // result.
    vcl::TForm& form = *new vcl::TForm(&App());
    EXPECT_NO_THROW(classes::ReadComponent(form, Definition(c.Block)));
    auto* skin = dynamic_cast<TCoolForm*>(form.FindComponent("CoolForm1"));
    ASSERT_TRUE(skin);
    EXPECT_FALSE(skin->Mask()->Region());
    EXPECT_TRUE(form.Widget()->mask().isEmpty());
    form.Free();
  }
}

// Unlike loading, assigning a mask in code leaves the window as it is, even at run time; the
// region shows only in what is written.
TEST_F(CoolFormMaskTest, MaskWriteHandsOverTheObjectWithoutShapingTheWindow) {
  Load({0, 0, 0, 0});
  auto mask = std::make_unique<skin::TRegionType>();
  mask->SetRegion(TRegion::FromRects(kTwoRects));
  // Taken before the move, which empties the unique_ptr; the test needs the address to prove that
  // the same object was adopted and not copied.
  skin::TRegionType* given = mask.get();
  Skin()->SetMask(std::move(mask));
  EXPECT_EQ(Skin()->Mask(), given);
  EXPECT_EQ(given->Owner(), Skin());
  EXPECT_TRUE(Window().mask().isEmpty());
  EXPECT_EQ(StoredMask(), MaskBlock(RegionBytes(kTwoRects)));
}

}  // namespace
