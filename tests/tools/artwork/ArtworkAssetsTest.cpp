// Checks the committed artwork against the catalogue the generator paints from, without running it.

#include "tools/artwork/Catalogue.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace artwork;

// A string_view need not end in a zero, so the length is passed along with the pointer.
QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString AssetPath(std::string_view relative) {
  return QDir(QStringLiteral(VELMORA_ASSETS_DIR)).filePath(FromView(relative));
}

// A missing file and an empty one both come back as an empty array. Callers therefore check the
// size, or let loadFromData fail, before they trust the content.
QByteArray ReadAsset(std::string_view relative) {
  QFile file(AssetPath(relative));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The index must lie inside the array, so a check of the size comes first. The cast to an unsigned
// byte matters where char is signed: 0xff would otherwise widen to 0xffffffff and spoil the shifts
// and comparisons below.
std::uint32_t Byte(const QByteArray& bytes, qsizetype at) { return static_cast<std::uint8_t>(bytes.at(at)); }
// Bitmap and icon files store the low byte first: the bytes 28 00 (hex) give 0x28 | 0x00 << 8 =
// 40. The shift binds tighter than the bar, so no brackets are needed.
std::uint32_t Le16(const QByteArray& bytes, qsizetype at) {
  return Byte(bytes, at) | Byte(bytes, at + 1) << 8;
}
std::uint32_t Le32(const QByteArray& bytes, qsizetype at) {
  return Le16(bytes, at) | Le16(bytes, at + 2) << 16;
}
// JPEG stores the high byte first: FF D8 reads as 0xffd8, and a segment length of 00 10 as 16.
std::uint32_t Be16(const QByteArray& bytes, qsizetype at) {
  return Byte(bytes, at) << 8 | Byte(bytes, at + 1);
}

// The start-of-frame markers of a JPEG, read from its header segments up to the first scan:
// 0xC0 is baseline, 0xC2 progressive. Empty when the file is no JPEG.
std::vector<std::uint32_t> FrameMarkers(const QByteArray& jpeg) {
  std::vector<std::uint32_t> frames;
  if (jpeg.size() < 4 || Be16(jpeg, 0) != 0xffd8) return frames;
  // The bound leaves room for a marker and its two length bytes, so a truncated file ends the walk
  // instead of reading past the array.
  for (qsizetype at = 2; at + 4 <= jpeg.size();) {
    if (Byte(jpeg, at) != 0xff) break;
    const std::uint32_t marker = Byte(jpeg, at + 1);
    // Moving on by one byte lets the second 0xff serve as the start of the next marker, however
    // many fill bytes there are.
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    // After the start of a scan comes compressed data without segment lengths, and after the end
    // marker nothing, so the walk cannot go on from either.
    if (marker == 0xda || marker == 0xd9) break;
    // 0xc4, 0xc8 and 0xcc lie in the frame range but start no frame: they are the Huffman tables,
    // a reserved code and the arithmetic coding conditions.
    const bool isFrame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (isFrame) frames.push_back(marker);
    // The stored length counts its own two bytes but not the two of the marker. A segment at 2
    // with length 16 is followed by the next at 2 + 2 + 16 = 20.
    at += 2 + Be16(jpeg, at + 2);
  }
  return frames;
}

// The catalogue is read at the first call and then shared by the tests of this process. It lives
// until the program ends, so views and references into it stay valid in every test. If reading
// throws, the next call tries again.
const Catalogue& Committed() {
  static const Catalogue catalogue = ReadCatalogue(VELMORA_ASSETS_DIR);
  return catalogue;
}

std::span<const PageSpec> Pages() { return Committed().pages; }
std::span<const PictureSpec> Pictures() { return Committed().pictures; }

// The counts are written out here rather than taken from the catalogue, so an area lost from the
// tables and the forms alike still shows.
TEST(ArtworkAssets, CatalogueNamesEveryAreaOfEveryPageInOrder) {
  const std::map<std::string_view, int> areaCounts{{"store", 15},   {"book", 18},   {"home", 14},
                                                   {"games", 10},   {"office", 16}, {"gifts", 23},
                                                   {"computer", 13}};
  ASSERT_EQ(Pages().size(), areaCounts.size());
  std::map<std::string_view, int> seen;
  for (const PictureSpec& picture : Pictures()) {
    ASSERT_TRUE(areaCounts.contains(picture.page)) << picture.page;
    // A page's count starts at 0 when it is first met, so its pictures must be Image1, Image2 and
    // so on without a gap or a swap. The third picture of "book" has to be Image3.
    const int number = ++seen[picture.page];
    EXPECT_EQ(picture.area, "Image" + std::to_string(number)) << picture.page;
    EXPECT_FALSE(picture.label.empty()) << PicturePath(picture);
    const PageSpec& page = Committed().PageOf(picture);
    EXPECT_LE(picture.left + picture.width, page.width) << PicturePath(picture);
    EXPECT_LE(picture.top + picture.height, page.height) << PicturePath(picture);
  }
  // Comparing the whole maps also catches a page with too few areas, which the loop alone would
  // pass.
  EXPECT_EQ(seen, areaCounts);
}

TEST(ArtworkAssets, EveryAreaHasABaselineJpegOfItsPictureSize) {
  for (const PictureSpec& picture : Pictures()) {
    const std::string path = PicturePath(picture);
    const QByteArray bytes = ReadAsset(path);
    ASSERT_FALSE(bytes.isEmpty()) << path << " is missing";
    // The list must hold exactly one frame, a baseline one. A progressive file gives {0xc2} and a
    // file that is no JPEG gives an empty list, so both fail here.
    EXPECT_EQ(FrameMarkers(bytes), std::vector<std::uint32_t>{0xc0}) << path << " is not a baseline JPEG";

    QImageReader reader(AssetPath(path));
    EXPECT_EQ(reader.format(), "jpeg") << path;
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << path << ": " << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(picture.width, picture.height)) << path;
  }
}

// The mean difference of two pictures of one size, over the colour channels, from 0 to 255.
double MeanDifference(const QImage& a, const QImage& b) {
  // One common format without alpha makes the pixels comparable whatever the files store, and
  // leaves just the colours to count.
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int column = 0; column < x.width(); ++column) {
      const QRgb p = x.pixel(column, row);
      const QRgb q = y.pixel(column, row);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  }
  // A picture that is 30 off in red alone, at each pixel, gives 30 / 3 = 10. Two empty pictures
  // give 0 / 0, which is not a number and so fails the caller's less-than check.
  return sum / (3.0 * x.width() * x.height());
}

TEST(ArtworkAssets, EveryPictureAndTheSkinComeAtTwiceTheSizeShowingTheSame) {
  std::vector<std::string> paths = {std::string(kSkinFile)};
  for (const PictureSpec& picture : Pictures()) paths.push_back(PicturePath(picture));
  for (const std::string& path : paths) {
    const std::string sharpPath = ScaledPath(path, kSharpScale);
    SCOPED_TRACE(sharpPath);
    const QImage plain(AssetPath(path));
    const QImage sharp(AssetPath(sharpPath));
    ASSERT_FALSE(sharp.isNull()) << "missing";
    EXPECT_EQ(sharp.size(), plain.size() * kSharpScale);
    // The skin heads the list and is a bitmap, so it has no JPEG frames to look at.
    if (path.ends_with(".jpg")) {
      EXPECT_EQ(FrameMarkers(ReadAsset(sharpPath)), std::vector<std::uint32_t>{0xc0}) << "not baseline";
    }
    // Smooth scaling averages the finer detail away before the comparison. Ignoring the aspect
    // ratio forces the exact 1x size, which MeanDifference needs to walk both pictures together,
    // even if the size check above has failed.
    const QImage reduced = sharp.scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The limit leaves room for compression and scaling: 12 of 255 is a mean difference of just
    // under 5 %.
    EXPECT_LT(MeanDifference(reduced, plain), 12.0) << "shows something else than the 1x picture";
  }
}

TEST(ArtworkAssets, PictureFoldersHoldOnlyTheTablesPictures) {
  QSet<QString> pages;
  for (const PageSpec& page : Pages()) pages.insert(FromView(page.folder));
  const QDir pictures(AssetPath("pictures"));
  // Files are listed along with folders, so a stray file beside the page folders fails the
  // comparison too.
  const QStringList folders = pictures.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  EXPECT_EQ(QSet<QString>(folders.begin(), folders.end()), pages);

  std::map<QString, QSet<QString>> expected;
  for (const PictureSpec& picture : Pictures()) {
    expected[FromView(picture.page)].insert(FromView(picture.area) + ".jpg");
    expected[FromView(picture.page)].insert(FromView(picture.area) + "@2x.jpg");
  }
  for (const auto& [page, files] : expected) {
    const QStringList found =
        QDir(pictures.filePath(page)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(QSet<QString>(found.begin(), found.end()), files) << page.toStdString();
  }
}

TEST(ArtworkAssets, SkinIsA32BitBitmapWithThePlainHeaderThatLoadsOpaque) {
  const QByteArray bytes = ReadAsset(kSkinFile);
  // 54 bytes are the file header of 14 and the information header of 40, which covers the fixed
  // offsets read below.
  ASSERT_GE(bytes.size(), 54);
  EXPECT_EQ(bytes.left(2), "BM");
  const std::uint32_t pixelOffset = Le32(bytes, 10);
  EXPECT_EQ(Le32(bytes, 14), 40u) << "header size";
  EXPECT_EQ(static_cast<std::int32_t>(Le32(bytes, 18)), kSkinWidth);
  // A bitmap stored from the top row down has a negative height, so either row order is accepted.
  EXPECT_EQ(std::abs(static_cast<std::int32_t>(Le32(bytes, 22))), kSkinHeight);
  EXPECT_EQ(Le16(bytes, 26), 1u) << "planes";
  EXPECT_EQ(Le16(bytes, 28), 32u) << "bits per pixel";
  EXPECT_EQ(Le32(bytes, 30), 0u) << "compression";
  // At 4 bytes a pixel the rows need no padding, so the pixel data is exactly width times height
  // times 4. The file may be longer, but not shorter.
  EXPECT_GE(static_cast<std::uint32_t>(bytes.size()), pixelOffset + kSkinWidth * kSkinHeight * 4u);

  QImage skin;
  ASSERT_TRUE(skin.loadFromData(bytes, "BMP"));
  EXPECT_EQ(skin.size(), QSize(kSkinWidth, kSkinHeight));
  const QImage pixels = skin.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      // The assertion ends the test at the first bad pixel; an expectation would report thousands
      // of them.
      ASSERT_EQ(qAlpha(pixels.pixel(x, y)), 255) << "pixel " << x << "," << y << " is not opaque";
    }
  }
}

TEST(ArtworkAssets, IconIsOne32By32PictureWith4BitsPerPixel) {
  const QByteArray bytes = ReadAsset(kIconFile);
  // The directory header takes 6 bytes, its single entry 16 and the bitmap header 40. The offsets
  // from 6 to 21 below lie in that entry.
  ASSERT_GE(bytes.size(), 6 + 16 + 40);
  EXPECT_EQ(Le16(bytes, 0), 0u);
  EXPECT_EQ(Le16(bytes, 2), 1u) << "type icon";
  EXPECT_EQ(Le16(bytes, 4), 1u) << "picture count";
  EXPECT_EQ(Byte(bytes, 6), static_cast<std::uint32_t>(kIconSize));
  EXPECT_EQ(Byte(bytes, 7), static_cast<std::uint32_t>(kIconSize));
  EXPECT_EQ(Byte(bytes, 8), static_cast<std::uint32_t>(kIconColours));
  EXPECT_EQ(Le16(bytes, 12), 4u) << "bits per pixel in the directory";
  const std::uint32_t size = Le32(bytes, 14);
  const std::uint32_t offset = Le32(bytes, 18);
  // The one picture must end exactly where the file ends. This is settled before its header is
  // read at offset.
  ASSERT_EQ(static_cast<std::uint32_t>(bytes.size()), offset + size);
  EXPECT_EQ(Le32(bytes, offset), 40u) << "header size";
  EXPECT_EQ(Le32(bytes, offset + 4), static_cast<std::uint32_t>(kIconSize));
  // An icon's bitmap header counts the colour rows and the mask rows together, so a picture 32
  // high states 64.
  EXPECT_EQ(Le32(bytes, offset + 8), 2u * kIconSize) << "height counts the colour bitmap and the mask";
  EXPECT_EQ(Le16(bytes, offset + 14), 4u) << "bits per pixel";

  QImage icon;
  ASSERT_TRUE(icon.loadFromData(bytes, "ICO"));
  EXPECT_EQ(icon.size(), QSize(kIconSize, kIconSize));
  EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "rounded corner is transparent";
  EXPECT_EQ(qAlpha(icon.pixel(kIconSize / 2, kIconSize / 2)), 255);

  QImage large;
  ASSERT_TRUE(large.loadFromData(ReadAsset(kDesktopIconFile), "PNG"));
  EXPECT_EQ(large.size(), QSize(kDesktopIconSize, kDesktopIconSize));
  EXPECT_EQ(qAlpha(large.pixel(0, 0)), 0);
}

TEST(ArtworkAssets, TheIconComesInTheHicolorSizes) {
  // A size of 48 stands for icons/hicolor/48x48/apps/velmora.png. A missing file reads as empty
  // and fails to load, so the assertion below names it.
  for (const int size : kThemeIconSizes) {
    const std::string path =
        "icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/velmora.png";
    QImage icon;
    ASSERT_TRUE(icon.loadFromData(ReadAsset(path), "PNG")) << path;
    EXPECT_EQ(icon.size(), QSize(size, size)) << path;
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << path << ": the corner is transparent";
  }
}

// The validators of desktop-file-utils and AppStream, run as the packagers run them.
TEST(ArtworkAssets, TheDesktopEntryAndTheMetaInfoPassTheirValidators) {
  const testsupport::TTempDir dir("artwork-validate");
  // With --no-net, appstreamcli does not fetch the links in the metadata, so the result does not
  // hang on the network.
  const struct {
    const char* program;
    std::vector<std::string> arguments;
  } validators[] = {
      {"/usr/bin/desktop-file-validate", {AssetPath(kDesktopEntryFile).toStdString()}},
      {"/usr/bin/appstreamcli", {"validate", "--no-net", AssetPath(kMetaInfoFile).toStdString()}},
  };
  for (const auto& v : validators) {
    SCOPED_TRACE(v.program);
    testsupport::TChildProcess validator(v.program, v.arguments, dir,
                                         std::filesystem::path(v.program).filename().string());
    const std::optional<int> status = validator.AwaitExit(std::chrono::seconds(60));
    // The status is empty when the time runs out, so this must come before it is dereferenced.
    ASSERT_TRUE(status.has_value()) << "still running after 60 s";
    EXPECT_EQ(*status, 0) << validator.Out() << validator.Err();
    // An exit status of 0 is not enough: the word "error" in the standard output fails the test as
    // well.
    EXPECT_EQ(validator.Out().find("error"), std::string::npos) << validator.Out();
  }
}

TEST(ArtworkAssets, DesktopEntryStartsTheProgramWithItsIconAndVersion) {
  const QList<QByteArray> lines = ReadAsset(kDesktopEntryFile).split('\n');
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.front(), "[Desktop Entry]");
  std::map<std::string, std::string> keys;
  for (const QByteArray& line : lines.mid(1)) {
    const qsizetype equals = line.indexOf('=');
    // The first equals sign divides the line, so a value may contain more of them. Lines without
    // one (index -1) or with nothing before it are passed over.
    if (equals > 0) keys[line.left(equals).toStdString()] = line.mid(equals + 1).toStdString();
  }
  // Indexing the map creates an empty value for an absent key, so a missing entry fails its
  // comparison instead of throwing.
  EXPECT_EQ(keys["Type"], "Application");
  EXPECT_EQ(keys["Name"], "Velmora Shopping Centre");
  EXPECT_EQ(keys["Exec"], "velmora-shopping");
  EXPECT_EQ(keys["Icon"], "velmora");
  EXPECT_EQ(keys["Version"], "1.4") << "the version of the desktop-entry format, not of the program";
  EXPECT_EQ(keys["X-Velmora-Version"], VELMORA_VERSION);
  EXPECT_FALSE(keys["Comment"].empty());
  EXPECT_TRUE(keys["Categories"].ends_with(';'));
}

TEST(ArtworkAssets, APicturesLookFollowsWhatItsAreaDoes) {
  const struct {
    std::string_view page, area;
    Style style;
  } cases[] = {{"store", "Image1", Style::Marquee}, {"store", "Image2", Style::GoTo},
               {"store", "Image8", Style::Section}, {"store", "Image14", Style::Quit},
               {"store", "Image15", Style::Offer},  {"book", "Image3", Style::Title}};
  for (const auto& c : cases) {
    // Pictures() returns a temporary span, but its iterators point into the shared catalogue and
    // outlive it. That is why the result can be compared with the end of a second span and
    // dereferenced.
    const auto picture = std::ranges::find_if(
        Pictures(), [&](const PictureSpec& p) { return p.page == c.page && p.area == c.area; });
    ASSERT_NE(picture, Pictures().end()) << c.page << "." << c.area;
    EXPECT_EQ(picture->style, c.style) << c.page << "." << c.area;
  }
}

// A copy of the forms in a private folder, one of them changed.
class ChangedForms : public ::testing::Test {
 protected:
  // The forms are the one thing copied, so ReadCatalogue has to manage without the picture files.
  // Each test has its own fixture object and folder, and the committed forms stay as they are.
  void SetUp() override {
    std::filesystem::copy(std::filesystem::path(VELMORA_ASSETS_DIR) / "forms", dir_ / "forms");
  }

  // Changes the first match in book1.dfm. The text must match to the letter, line breaks and
  // indentation included.
  void Replace(std::string_view from, std::string_view to) {
    const std::filesystem::path file = dir_ / "forms/book1.dfm";
    std::string text = testsupport::FileText(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    testsupport::WriteFileText(file, text);
  }

  // Gives the text of the error ReadCatalogue throws. When it succeeds, "no error" matches none of
  // the expected messages, so the test fails with something readable.
  std::string Failure() {
    try {
      ReadCatalogue(dir_);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "no error";
  }

  testsupport::TTempDir dir_{"artwork-forms"};
};

TEST_F(ChangedForms, AMovedAreaMovesItsPicture) {
  // This reads the forms afresh; Committed() would still hold the positions of the unchanged ones.
  Replace("Left = 368\n    Top = 53", "Left = 300\n    Top = 50");
  const Catalogue catalogue = ReadCatalogue(dir_);
  // The 15 areas of "store" fill the indices 0 to 14, so the first of "book" is at 15. The
  // assertion below guards that reckoning against a change of order.
  const PictureSpec& back = catalogue.pictures[15];
  ASSERT_EQ(back.page + "." + back.area, "book.Image1");
  EXPECT_EQ(back.left, 300);
  EXPECT_EQ(back.top, 50);
}

TEST_F(ChangedForms, AFormThatDisagreesWithTheTablesIsNamedWithItsArea) {
  // The colon ends the name, so this area alone is renamed. The tables still ask for Image7, which
  // the form no longer has.
  Replace("object Image7:", "object Image77:");
  const std::string failure = Failure();
  EXPECT_NE(failure.find("book1.dfm: no area Image7"), std::string::npos) << failure;
}

TEST_F(ChangedForms, APictureFileOtherThanTheAreasIsRefused) {
  // Image6.jpg is itself a picture of this page, so the refusal must come from the mismatch with
  // the area and not from an unknown name.
  Replace("'pictures/book/Image5.jpg'", "'pictures/book/Image6.jpg'");
  const std::string failure = Failure();
  EXPECT_NE(failure.find("Image5 shows pictures/book/Image6.jpg"), std::string::npos) << failure;
}

}  // namespace
