/*
 * Checks how a TPicture loads assets by path, reports changes, survives a failed load and shares
 * decoded images. The fixture writes a red 26x11 BMP and a blue 30x14 JPG into the test's own
 * asset folder and counts OnChange calls. Tests then tell by size and colour which picture is
 * held, and by the count whether a call altered it. The first SetAsset must come after the files
 * are written, which the constructor ensures.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Picture.h"
#include "tests/platform/vcl/VclTesting.h"

namespace {

using vcl::EInvalidGraphic;
using vcl::TBitmap;
using vcl::TJPEGImage;
using vcl::TPicture;

class PictureTest : public vcltest::TVclTest {
 protected:
  PictureTest() {
    WritePicture("pictures/skin.bmp", vcltest::Filled(26, 11, Qt::red), "BMP");
    WritePicture("pictures/area.jpg", vcltest::Filled(30, 14, Qt::blue), "JPG");
    // The handler captures this and compares the sender's address, so it holds only for the
    // fixture's own picture_; pictures local to a test are not counted.
    picture_.OnChange = [this](classes::TObject* Sender) {
      EXPECT_EQ(Sender, &picture_);
      ++changes_;
    };
  }

  TPicture picture_;
  int changes_ = 0;
};

TEST_F(PictureTest, AssetExtensionPicksTheGraphicClass) {
  picture_.SetAsset("pictures/skin.bmp");
  EXPECT_NE(dynamic_cast<TBitmap*>(picture_.Graphic()), nullptr);
  EXPECT_EQ(picture_.Width(), 26);
  EXPECT_EQ(picture_.Height(), 11);
  // An inner pixel is compared exactly, which works because BMP keeps the colour; the JPG is
  // checked by size only, as its compression may shift colours.
  EXPECT_EQ(picture_.Graphic()->Image().pixelColor(3, 3), QColor(Qt::red));

  picture_.SetAsset("pictures/area.jpg");
  EXPECT_NE(dynamic_cast<TJPEGImage*>(picture_.Graphic()), nullptr);
  EXPECT_EQ(picture_.Width(), 30);
  EXPECT_EQ(picture_.Asset(), "pictures/area.jpg");

  picture_.SetAsset("");
  EXPECT_EQ(picture_.Graphic(), nullptr);
  EXPECT_EQ(picture_.Width(), 0);
  // One change for each SetAsset: the BMP, the JPG, and the empty path that clears the picture.
  EXPECT_EQ(changes_, 3);
}

TEST_F(PictureTest, FailedLoadLeavesThePictureAsItWas) {
  WriteAsset("pictures/broken.jpg", "not a picture");
  WriteAsset("pictures/other.gif", "GIF89a");
  picture_.SetAsset("pictures/skin.bmp");
  const struct {
    const char* Path;
    bool Missing;  // EFOpenError rather than EInvalidGraphic
  } cases[] = {
      {"pictures/broken.jpg", false}, {"pictures/other.gif", false},        {"pictures/none.bmp", true},
      {"../outside.bmp", true},       {"pictures/../../outside.bmp", true}, {"/etc/passwd.bmp", true},
  };
  for (const auto& c : cases) {
    if (c.Missing)
      EXPECT_THROW(picture_.SetAsset(c.Path), rtl::EFOpenError) << c.Path;
    else
      EXPECT_THROW(picture_.SetAsset(c.Path), EInvalidGraphic) << c.Path;
    // Path and size are checked after every failure, so a load that dropped the old graphic before
    // decoding the new one would show up here.
    EXPECT_EQ(picture_.Asset(), "pictures/skin.bmp") << c.Path;
    EXPECT_EQ(picture_.Width(), 26) << c.Path;
  }
  // Only the first, successful load counts; the six failures must not fire OnChange.
  EXPECT_EQ(changes_, 1);
}

TEST_F(PictureTest, PicturesOfTheSameBytesShareOneDecodedImage) {
  WritePicture("pictures/copy.bmp", vcltest::Filled(26, 11, Qt::red), "BMP");  // the bytes of skin.bmp
  TPicture again, copy, other;
  picture_.SetAsset("pictures/skin.bmp");
  again.SetAsset("pictures/skin.bmp");
  copy.SetAsset("pictures/copy.bmp");
  other.SetAsset("pictures/area.jpg");
  // QImage copies that share pixel data have the same cacheKey, while separately decoded images
  // get different ones, even with equal pixels.
  const qint64 decoded = picture_.Graphic()->Image().cacheKey();
  EXPECT_EQ(again.Graphic()->Image().cacheKey(), decoded);
  // The path differs but the bytes match, so sharing has to go by content and not by file name.
  EXPECT_EQ(copy.Graphic()->Image().cacheKey(), decoded);
  EXPECT_NE(other.Graphic()->Image().cacheKey(), decoded);
}

TEST_F(PictureTest, RewrittenFileLoadsItsNewPictureWhileTheOldOneIsStillHeld) {
  picture_.SetAsset("pictures/skin.bmp");
  // The path stays the same while size and colour change, so an image looked up by path alone
  // would give 26x11 red again.
  WritePicture("pictures/skin.bmp", vcltest::Filled(12, 5, Qt::green), "BMP");
  TPicture rewritten;
  rewritten.SetAsset("pictures/skin.bmp");
  EXPECT_EQ(rewritten.Width(), 12);
  EXPECT_EQ(rewritten.Graphic()->Image().pixelColor(1, 1), QColor(Qt::green));
  // The earlier holder keeps its own image: rewriting the file must not reach a picture that is
  // already loaded.
  EXPECT_EQ(picture_.Width(), 26);
  EXPECT_EQ(picture_.Graphic()->Image().pixelColor(1, 1), QColor(Qt::red));
}

TEST_F(PictureTest, AskingForABitmapReplacesAnotherKindWithAnEmptyBitmap) {
  picture_.SetAsset("pictures/area.jpg");
  // Drops the change counted for the load, so the 1 below belongs to Bitmap() alone.
  changes_ = 0;
  TBitmap* bitmap = picture_.Bitmap();
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(picture_.Graphic(), bitmap);
  EXPECT_TRUE(bitmap->Empty());
  // The path is cleared too, since the new empty bitmap no longer comes from area.jpg.
  EXPECT_EQ(picture_.Asset(), "");
  EXPECT_EQ(changes_, 1);

  // A bitmap stays as it is, and so does an empty picture asked twice.
  picture_.SetAsset("pictures/skin.bmp");
  changes_ = 0;
  TBitmap* loaded = picture_.Bitmap();
  EXPECT_EQ(loaded->Width(), 26);
  // The same pointer comes back, so a caller may keep it between calls as long as the picture is
  // not replaced.
  EXPECT_EQ(picture_.Bitmap(), loaded);
  EXPECT_EQ(changes_, 0);
}

TEST_F(PictureTest, EmptyPictureAskedForABitmapHoldsAnEmptyOne) {
  EXPECT_TRUE(picture_.Bitmap()->Empty());
  // The getter itself creates the bitmap here and reports that as a change.
  EXPECT_EQ(changes_, 1);
}

}  // namespace
