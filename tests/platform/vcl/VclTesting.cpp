/*
 * Implements the fixture and helpers for tests on the vcl layer. The fixture starts an application
 * on Qt's offscreen platform unless the environment names another, registers the classes and
 * points the asset root at a temporary folder; its destructor undoes the global settings. Helpers
 * write assets, then show, click and render forms. TBoxRecorder hooks into the dialog answerer to
 * log and answer boxes.
 */
#include "tests/platform/vcl/VclTesting.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/vcl/Assets.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/VclClasses.h"

namespace vcltest {
namespace {

// Without a display a Qt program aborts; these tests always run offscreen.
int& OffscreenByDefault(int& Argc) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return Argc;
}

}  // namespace

// Static because Qt keeps references to argc and argv, which must outlive the application object.
int TVclTest::argc_ = 1;
char* TVclTest::argv_[] = {const_cast<char*>("vcl_tests"), nullptr};

// The platform is chosen while the argument is evaluated, so before the application's constructor
// runs.
TVclTest::TVclTest() : app_(std::make_unique<vcl::TApplication>(OffscreenByDefault(argc_), argv_)) {
  app_->Initialize();
  vcl::RegisterVclClasses();
  vcl::SetAssetRoot(assets_.path().toStdString());
}

TVclTest::~TVclTest() {
  // Both settings are global. They are reset before the members go, while the folder still exists.
  vcl::SetAssetRoot("");
  vcl::SetDialogAnswerer({});
}

void TVclTest::WritePicture(const std::string& Path, const QImage& Image, const char* Format) {
  const QString file = assets_.filePath(QString::fromStdString(Path));
  QDir().mkpath(QFileInfo(file).path());
  // A failed ASSERT leaves only this helper; the calling test runs on, marked as failed.
  ASSERT_TRUE(Image.save(file, Format, 100)) << Path;
}

void TVclTest::WriteAsset(const std::string& Path, const std::string& Bytes) {
  const QString name = assets_.filePath(QString::fromStdString(Path));
  QDir().mkpath(QFileInfo(name).path());
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << Path;
  file.write(Bytes.data(), static_cast<qint64>(Bytes.size()));
}

QImage Filled(int Width, int Height, QColor Color) {
  QImage image(Width, Height, QImage::Format_RGB32);
  image.fill(Color);
  return image;
}

void ShowAndWait(vcl::TForm& Form) {
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Widget()));
}

void ClickAt(vcl::TForm& Form, QPoint Point, Qt::MouseButton Button) {
  // windowHandle() is null until the widget has a native window, so the form has to be shown
  // first, as by ShowAndWait.
  QTest::mouseClick(Form.Widget()->windowHandle(), Button, {}, Point);
}

QImage Render(vcl::TForm& Form) {
  return Form.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TBoxRecorder::TBoxRecorder(std::vector<QMessageBox::StandardButton> Answers) : answers_(std::move(Answers)) {
  vcl::SetDialogAnswerer([this](QMessageBox& Box) {
    // Recorded before any click, so that a box closed by its answer is still logged as it was
    // shown.
    seen_.push_back({Box.windowTitle(), Box.text(), Box.icon(), Box.standardButtons()});
    const size_t index = seen_.size() - 1;
    // Boxes beyond the given answers, NoButton, or a button the box lacks are recorded but not
    // clicked.
    if (index < answers_.size() && answers_[index] != QMessageBox::NoButton)
      if (QAbstractButton* button = Box.button(answers_[index])) button->click();
  });
}

TBoxRecorder::~TBoxRecorder() { vcl::SetDialogAnswerer({}); }

}  // namespace vcltest
