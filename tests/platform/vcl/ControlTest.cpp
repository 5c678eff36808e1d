/*
 * Checks image controls on a form by the pixels they paint, the mouse events and hints they
 * deliver, the bounds alignment gives them and the lifetime of their widgets. The fixture makes a
 * borderless form, and helpers add images that the form both owns and parents. Tests that depend
 * on painting or on mouse input show the form and wait for it before they render or click.
 * Pictures may be decoded on other threads, so the collector of Qt messages guards its shared
 * state with a mutex.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPointer>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/vcl/Form.h"
#include "platform/vcl/Image.h"
#include "tests/platform/vcl/VclTesting.h"

namespace {

using vcl::TAlign;
using vcl::TForm;
using vcl::TImage;

// Qt's warnings while it lives, from any thread (image plugins warn on the threads that decode).
class TWarnings {
 public:
  // Qt takes a plain function as handler, so the instance is reached through a static pointer. The
  // lock is held until previous_ is stored, and a message arriving meanwhile waits in Record.
  TWarnings() {
    const std::lock_guard lock(Mutex());
    Current() = this;
    previous_ = qInstallMessageHandler(&Record);
  }
  // The old handler goes back first, then the pointer is cleared under the lock. A thread already
  // inside Record either finishes its push before that or finds null, so nothing is written to a
  // destroyed object.
  ~TWarnings() {
    qInstallMessageHandler(previous_);
    const std::lock_guard lock(Mutex());
    Current() = nullptr;
  }
  // A copy would restore the handler a second time and clear the pointer while the first object
  // still lives.
  TWarnings(const TWarnings&) = delete;
  TWarnings& operator=(const TWarnings&) = delete;

  // Locks because a decoding thread may still be adding messages while the test counts.
  int CountMentioning(const std::string& Text) const {
    const std::lock_guard lock(Mutex());
    return static_cast<int>(std::count_if(
        seen_.begin(), seen_.end(), [&](const std::string& S) { return S.find(Text) != std::string::npos; }));
  }

 private:
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static TWarnings*& Current() {
    static TWarnings* current = nullptr;
    return current;
  }
  // Keeps messages of every type, and does not pass them on to the previous handler.
  static void Record(QtMsgType, const QMessageLogContext&, const QString& Text) {
    const std::lock_guard lock(Mutex());
    if (Current()) Current()->seen_.push_back(Text.toStdString());
  }

  QtMessageHandler previous_ = nullptr;
  std::vector<std::string> seen_;
};

// Encodes in memory so that a test can cut or splice the bytes before writing them as an asset.
std::string Encoded(const QImage& Image, const char* Format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  Image.save(&buffer, Format, 100);
  return bytes.toStdString();
}

class ControlTest : public vcltest::TVclTest {
 protected:
  // The application owns the form, so the fixture holds only a reference. A test that frees the
  // form itself must not touch form_ afterwards. With no border, the 300 by 200 bounds are also
  // the client area that the tests calculate with.
  ControlTest() : form_(*new TForm(&App())) {
    form_.SetBorderStyle(vcl::TFormBorderStyle::bsNone);
    form_.SetBounds(40, 30, 300, 200);
  }

  TImage& AddImage(int Left, int Top, int Width, int Height, const std::string& Asset = "") {
    auto* image = new TImage(&form_);
    image->SetParent(&form_);
    image->SetBounds(Left, Top, Width, Height);
    if (!Asset.empty()) image->Picture()->SetAsset(Asset);
    return *image;
  }

  TImage& AddClickable(const std::string& Name, int Left, int Top, int Width, int Height) {
    TImage& image = AddImage(Left, Top, Width, Height);
    // Name is captured by value, since the parameter is gone by the time a click arrives.
    image.OnClick = [this, Name](classes::TObject*) { clicks_.push_back(Name); };
    return image;
  }

  TForm& form_;
  std::vector<std::string> clicks_;
};

TEST_F(ControlTest, PicturesPaintAtTheirOwnSizeClippedToTheAreaOverWhatLiesBeneath) {
  WritePicture("red.bmp", vcltest::Filled(30, 20, Qt::red), "BMP");
  WritePicture("big.bmp", vcltest::Filled(50, 50, Qt::blue), "BMP");
  WritePicture("yellow.bmp", vcltest::Filled(10, 5, Qt::yellow), "BMP");
  form_.SetColor(vcl::clLime);
  // The picture covers x 10 to 39 and y 10 to 29 of an area reaching 49 and 39, so (45,12) and
  // (12,35) show the form's colour.
  AddImage(10, 10, 40, 30, "red.bmp");     // uncovered strips right and below
  // Only 20 by 20 pixels of the picture fit: (119,29) is the last blue one, and (121,15) is
  // already the form.
  AddImage(100, 10, 20, 20, "big.bmp");    // larger than its area
  // Yellow covers x 20 to 29 and y 15 to 19. At (22,22) its empty strip lets red through, and at
  // (45,17) neither picture reaches, so the form shows.
  AddImage(20, 15, 30, 30, "yellow.bmp");  // later, over the red one; its own strip shows red
  vcltest::ShowAndWait(form_);
  const QImage shot = vcltest::Render(form_);
  const struct {
    QPoint At;
    QColor Expected;
  } cases[] = {
      {{12, 12}, Qt::red},    {{45, 12}, Qt::green}, {{12, 35}, Qt::green},   // strips show the form
      {{105, 15}, Qt::blue},  {{119, 29}, Qt::blue}, {{121, 15}, Qt::green},  // clipped at the area
      {{22, 17}, Qt::yellow}, {{35, 17}, Qt::red},   {{22, 22}, Qt::red},     // the later one on top
      {{45, 17}, Qt::green},
  };
  for (const auto& c : cases) EXPECT_EQ(shot.pixelColor(c.At), c.Expected) << c.At.x() << "," << c.At.y();
}

TEST_F(ControlTest, StretchedPictureFillsTheAreaSmoothly) {
  // Two pixels stretched to 100 columns: the ends keep their pure colours, while smooth scaling
  // blends both around column 50. Scaling by nearest pixel would leave pure red or pure blue there
  // and fail the checks on the middle.
  QImage halves(2, 1, QImage::Format_RGB32);
  halves.setPixelColor(0, 0, Qt::red);
  halves.setPixelColor(1, 0, Qt::blue);
  WritePicture("halves.bmp", halves, "BMP");
  TImage& image = AddImage(0, 0, 100, 20, "halves.bmp");
  image.SetStretch(true);
  vcltest::ShowAndWait(form_);
  const QImage shot = vcltest::Render(form_);
  EXPECT_EQ(shot.pixelColor(2, 10), QColor(Qt::red));
  EXPECT_EQ(shot.pixelColor(97, 19), QColor(Qt::blue));
  const QColor middle = shot.pixelColor(50, 10);
  EXPECT_GT(middle.red(), 0);
  EXPECT_GT(middle.blue(), 0);
}

TEST_F(ControlTest, PictureWhoseHeaderReadsButWhoseDataDoNotDecodeKeepsItsSizePaintsNothingAndIsReported) {
  const std::string bmp = Encoded(vcltest::Filled(26, 11, Qt::red), "BMP");
  const std::string jpg = Encoded(vcltest::Filled(26, 11, Qt::red), "JPG");
  // A second frame header after the picture: libjpeg gives up at the end of the decode.
  const size_t frame = jpg.find("\xFF\xC0");
  // The two marker bytes plus the big-endian length that follows them, which counts its own two
  // bytes. Length bytes 00 11, for example, give 17, so 19 bytes are copied. The casts keep a byte
  // above 127 from turning negative.
  const size_t frameLength =
      2 + (static_cast<unsigned char>(jpg[frame + 2]) << 8 | static_cast<unsigned char>(jpg[frame + 3]));
  // The first file stops after 54 bytes, leaving a readable size but no pixels. The second drops
  // the two-byte end marker, repeats the frame header and puts the marker back.
  const struct {
    const char* Path;
    std::string Bytes;
  } cases[] = {
      {"headeronly.bmp", bmp.substr(0, 54)},
      {"twoframes.jpg", jpg.substr(0, jpg.size() - 2) + jpg.substr(frame, frameLength) + "\xFF\xD9"},
  };
  // Installed before the first picture is loaded, so that no report can be missed.
  TWarnings warnings;
  form_.SetColor(vcl::clLime);
  for (int i = 0; i < 2; ++i) {
    WriteAsset(cases[i].Path, cases[i].Bytes);
    TImage& image = AddImage(10 + 50 * i, 10, 40, 30, cases[i].Path);  // loads: only the header is read
    EXPECT_EQ(image.Picture()->Width(), 26) << cases[i].Path;
    EXPECT_EQ(image.Picture()->Height(), 11) << cases[i].Path;
  }
  vcltest::ShowAndWait(form_);
  const QImage shot = vcltest::Render(form_);
  vcltest::Render(form_);  // painted again: decoded once, reported once
  // The sample points x 15 and 65 lie inside the 26 by 11 pixels each picture would have covered,
  // so the form's colour there means nothing was painted.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(shot.pixelColor(15 + 50 * i, 15), QColor(Qt::green)) << cases[i].Path;
    EXPECT_EQ(warnings.CountMentioning(cases[i].Path), 1) << cases[i].Path;
  }
}

TEST_F(ControlTest, PicturesOfAShownFormDecodeSideBySideAndEachPaintsItsOwn) {
  const QColor colours[] = {Qt::red,      Qt::green,    Qt::blue,        Qt::cyan,
                            Qt::magenta,  Qt::yellow,   Qt::darkRed,     Qt::darkGreen,
                            Qt::darkBlue, Qt::darkCyan, Qt::darkMagenta, Qt::darkYellow};
  // Twelve different colours, so a result delivered to the wrong control shows up. At 24 pixels
  // apart the last image ends at x 283, inside the form's 300.
  for (int i = 0; i < 12; ++i) {
    const std::string name = "small" + std::to_string(i) + ".bmp";
    WritePicture(name, vcltest::Filled(20, 20, colours[i]), "BMP");
    AddImage(i * 24, 10, 20, 20, name);
  }
  vcltest::ShowAndWait(form_);
  const QImage shot = vcltest::Render(form_);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(shot.pixelColor(i * 24 + 10, 20), colours[i]) << i;

  // A form that goes while its pictures may still be decoding leaves the files as good as new.
  TForm& brief = *new TForm(&App());
  // Much larger pictures than before, which makes it likelier that decoding is still under way
  // when the form is freed right after Show.
  for (int i = 0; i < 12; ++i) {
    const std::string name = "large" + std::to_string(i) + ".bmp";
    WritePicture(name, vcltest::Filled(600, 400, colours[i]), "BMP");
    auto* image = new TImage(&brief);
    image->SetParent(&brief);
    image->Picture()->SetAsset(name);
  }
  brief.Show();
  brief.Free();
  // Loads one of the same files afresh. Its far corner pixel having the right colour shows that
  // the file still decodes to its end.
  vcl::TPicture again;
  again.SetAsset("large3.bmp");
  EXPECT_EQ(again.Graphic()->Image().pixelColor(599, 399), colours[3]);
}

TEST_F(ControlTest, ClickGoesToTheTopmostAreaAndNeverTravelsBeneath) {
  // Added first and as large as the form, so it lies beneath everything and would record any click
  // that travelled through.
  AddClickable("skin", 0, 0, 300, 200);
  WritePicture("small.bmp", vcltest::Filled(50, 20, Qt::red), "BMP");
  AddClickable("first", 10, 10, 100, 50).Picture()->SetAsset("small.bmp");
  // The first area spans y 10 to 59 and this one starts at 55, so y 52 belongs to the first and y
  // 57 to this one.
  AddClickable("second", 10, 55, 100, 50);  // covers the first one's bottom five rows
  AddImage(150, 10, 50, 50);                // a title: no handler
  vcltest::ShowAndWait(form_);
  const struct {
    QPoint At;
    std::vector<std::string> Expected;
  } cases[] = {
      {{20, 52}, {"first"}},  {{20, 57}, {"second"}},
      {{90, 40}, {"first"}},  // the strip the picture does not cover belongs to the area
      {{160, 20}, {}},        // the title takes the click and does nothing
      {{250, 150}, {"skin"}},
  };
  for (const auto& c : cases) {
    // Cleared for each point, so the comparison also catches a click delivered to two controls.
    clicks_.clear();
    vcltest::ClickAt(form_, c.At);
    EXPECT_EQ(clicks_, c.Expected) << c.At.x() << "," << c.At.y();
  }
}

TEST_F(ControlTest, MouseEventsCarryButtonAndPlaceAndAReleaseOutsideIsNoClick) {
  TImage& image = AddClickable("area", 20, 30, 50, 40);
  std::vector<std::string> events;
  image.OnMouseDown = [&](classes::TObject* S, vcl::TMouseButton B, vcl::TShiftState Shift, int X, int Y) {
    EXPECT_EQ(S, &image);
    events.push_back("down " + std::to_string(static_cast<int>(B)) + " " + std::to_string(X) + "," +
                     std::to_string(Y) + ((Shift & vcl::ssLeft) ? " left" : ""));
  };
  image.OnMouseUp = [&](classes::TObject*, vcl::TMouseButton, vcl::TShiftState, int X, int Y) {
    events.push_back("up " + std::to_string(X) + "," + std::to_string(Y));
  };
  vcltest::ShowAndWait(form_);
  QWindow* window = form_.Widget()->windowHandle();
  // Coordinates are relative to the control at (20,30): the press at (25,35) arrives as 5,5. The
  // release at (200,150) still goes to the control that was pressed, as 180,120, although it lies
  // outside.
  QTest::mousePress(window, Qt::LeftButton, {}, QPoint(25, 35));
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(200, 150));
  // The right button reports as 1 and without the left flag. It is pressed and released inside the
  // area, yet clicks_ stays empty, so only the left button makes a click.
  vcltest::ClickAt(form_, QPoint(30, 40), Qt::RightButton);
  const std::vector<std::string> expected = {"down 0 5,5 left", "up 180,120", "down 1 10,10", "up 10,10"};
  EXPECT_EQ(events, expected);
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(ControlTest, HintShowsOnlyWhileTheEffectiveHintDisplayIsOn) {
  const struct {
    bool ParentShowHint;
    bool ShowHint;  // the control's own, set when ParentShowHint is off
    bool FormShowHint;
    std::string Hint;
    QString Expected;
  } cases[] = {
      {true, false, false, "Office", ""},
      {true, false, true, "Office", "Office"},
      {false, true, false, "Office", "Office"},
      {false, false, true, "Office", ""},
      {false, true, false, "", ""},
      {false, true, false, "Keep in touch\r\nfor 5 cents", "Keep in touch\nfor 5 cents"},
  };
  for (const auto& c : cases) {
    TImage& image = AddImage(0, 0, 10, 10);
    form_.SetShowHint(c.FormShowHint);
    image.SetHint(c.Hint);
    // Setting the control's own value turns ParentShowHint off, so it is called only for the cases
    // that want that; the next check confirms it.
    if (!c.ParentShowHint) image.SetShowHint(c.ShowHint);
    EXPECT_EQ(image.ParentShowHint(), c.ParentShowHint);
    EXPECT_EQ(image.Widget()->toolTip(), c.Expected)
        << c.Hint << " " << c.ParentShowHint << c.ShowHint << c.FormShowHint;
    // Freed so that the next case starts with a new control that still follows its parent.
    image.Free();
  }
}

TEST_F(ControlTest, HintFollowsTheParentWhenItsDisplayChangesOrTheControlMoves) {
  TImage& follower = AddImage(0, 0, 10, 10);
  follower.SetHint("follows");
  TImage& own = AddImage(0, 0, 10, 10);
  own.SetHint("own");
  // Setting the value, even to false, detaches this control from the form, so switching the form's
  // display on must not reach it.
  own.SetShowHint(false);
  form_.SetShowHint(true);
  EXPECT_EQ(follower.Widget()->toolTip(), "follows");
  EXPECT_EQ(own.Widget()->toolTip(), "");
  form_.SetShowHint(false);
  EXPECT_EQ(follower.Widget()->toolTip(), "");

  form_.SetShowHint(true);
  // The form's display is on at this point, so the hint goes because the control has no parent
  // left to follow.
  follower.SetParent(nullptr);
  EXPECT_FALSE(follower.ShowHint());
  EXPECT_EQ(follower.Widget()->toolTip(), "");
}

TEST_F(ControlTest, HintAppearsWhenThePointerRestsOnAnInactiveWindow) {
  TImage& image = AddImage(10, 10, 60, 40);
  image.SetHint("Find here a price cut");
  image.SetShowHint(true);
  vcltest::ShowAndWait(form_);
  // Placed well clear of the first form, so it takes the activation without covering the spot
  // where the pointer will rest.
  TForm& front = *new TForm(&App());
  front.SetBounds(500, 400, 50, 50);
  vcltest::ShowAndWait(front);  // and active: the page is not
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form_.Widget()->isActiveWindow(); }));
  QTest::mouseMove(form_.Widget()->windowHandle(), QPoint(30, 30));
  // A tooltip appears only after a delay, hence the wait of up to ten seconds. Qt by default shows
  // tooltips only in active windows, so the form has to ask for them explicitly.
  ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 10000));
  EXPECT_EQ(QToolTip::text(), "Find here a price cut");
}

TEST_F(ControlTest, CursorMapsToTheQtShape) {
  TImage& image = AddImage(0, 0, 10, 10);
  image.SetCursor(vcl::crHandPoint);
  EXPECT_TRUE(image.Widget()->testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(image.Widget()->cursor().shape(), Qt::PointingHandCursor);
  // The default removes the widget's cursor instead of setting an arrow, so the widget shows its
  // parent's cursor again.
  image.SetCursor(vcl::crDefault);
  EXPECT_FALSE(image.Widget()->testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(image.Cursor(), vcl::crDefault);
}

TEST_F(ControlTest, AlignedControlsShareTheClientAreaAndFollowItsSize) {
  // Added first but laid out last: the client control gets what the other alignments leave,
  // whatever the order of creation.
  TImage& client = AddImage(5, 5, 5, 5);
  client.SetAlign(TAlign::alClient);
  TImage& top = AddImage(0, 0, 0, 10);
  top.SetAlign(TAlign::alTop);
  TImage& bottom = AddImage(0, 0, 0, 20);
  bottom.SetAlign(TAlign::alBottom);
  TImage& left = AddImage(0, 0, 30, 0);
  left.SetAlign(TAlign::alLeft);
  TImage& hidden = AddImage(0, 0, 0, 50);
  // Hidden before it is aligned, and it takes no space: the top strip stays 10 high instead of
  // losing 50 more rows.
  hidden.SetVisible(false);
  hidden.SetAlign(TAlign::alTop);
  const auto bounds = [](const TImage& C) { return QRect(C.Left(), C.Top(), C.Width(), C.Height()); };
  // Top and bottom take the full width first, leaving 200 - 10 - 20 = 170 rows. Left takes 30
  // columns of those rows, so the client gets 270 by 170 at (30,10).
  EXPECT_EQ(bounds(top), QRect(0, 0, 300, 10));
  EXPECT_EQ(bounds(bottom), QRect(0, 180, 300, 20));
  EXPECT_EQ(bounds(left), QRect(0, 10, 30, 170));
  EXPECT_EQ(bounds(client), QRect(30, 10, 270, 170));

  form_.SetClientWidth(400);
  form_.SetClientHeight(100);
  // After the resize the same strips leave 400 - 30 = 370 columns and 100 - 30 = 70 rows.
  EXPECT_EQ(bounds(client), QRect(30, 10, 370, 70));
  client.SetWidth(10);  // alignment wins
  EXPECT_EQ(bounds(client), QRect(30, 10, 370, 70));
}

TEST_F(ControlTest, WidgetsGoWithTheirControlsWhicheverGoesFirst) {
  TImage& onForm = AddImage(0, 0, 10, 10);
  // QPointer turns null when its widget is destroyed, so the test can ask after widgets that may
  // be gone.
  const QPointer<QWidget> onFormWidget = onForm.Widget();
  // A control owned elsewhere but placed on the form outlives the form.
  classes::TOwned<TImage> stranger = classes::MakeOwned<TImage>(nullptr);
  stranger->SetParent(&form_);
  const QPointer<QWidget> strangerWidget = stranger->Widget();
  const QPointer<QWidget> formWidget = form_.Widget();
  vcltest::ShowAndWait(form_);

  // Qt destroys child widgets along with their parent, so the stranger's widget has to be taken
  // off the form first. It survives hidden and without a parent until its own control goes.
  form_.Free();
  EXPECT_TRUE(formWidget.isNull());
  EXPECT_TRUE(onFormWidget.isNull());
  ASSERT_FALSE(strangerWidget.isNull());
  EXPECT_EQ(stranger->Parent(), nullptr);
  EXPECT_FALSE(strangerWidget->isVisible());
  stranger.reset();
  EXPECT_TRUE(strangerWidget.isNull());
}

TEST_F(ControlTest, PlainDeleteOfAFormTakesItsControlsAlong) {
  // No owner, so the test deletes the form itself, with delete instead of Free.
  auto* other = new TForm(nullptr);
  auto* image = new TImage(other);
  image->SetParent(other);
  const QPointer<QWidget> imageWidget = image->Widget();
  delete other;
  EXPECT_TRUE(imageWidget.isNull());
}

TEST_F(ControlTest, OnlyAWindowControlCanBeAParentInAFormDefinition) {
  TImage& image = AddImage(0, 0, 10, 10);
  TImage& another = AddImage(0, 0, 10, 10);
  EXPECT_THROW(another.SetParentComponent(&image), classes::EComponentError);
  // The refused call must leave the earlier parent in place.
  EXPECT_EQ(another.Parent(), &form_);
  // Null is accepted and takes the control off the form, which leaves one of the two images there.
  another.SetParentComponent(nullptr);
  EXPECT_EQ(another.Parent(), nullptr);
  EXPECT_EQ(form_.ControlCount(), 1);
}

}  // namespace
