#pragma once
// Test support for code on the vcl layer: a fixture with a live application (offscreen Qt) and an asset
// folder of its own, pictures written into it, renderings and clicks at window coordinates, and a
// recorder that answers message boxes.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"

// Readable values in failure messages.
inline void PrintTo(const QPoint& P, std::ostream* Out) { *Out << "(" << P.x() << ", " << P.y() << ")"; }
inline void PrintTo(const QSize& S, std::ostream* Out) { *Out << S.width() << "x" << S.height(); }
inline void PrintTo(const QRect& R, std::ostream* Out) {
  *Out << "(" << R.x() << ", " << R.y() << ") " << R.width() << "x" << R.height();
}
inline void PrintTo(const QColor& C, std::ostream* Out) { *Out << C.name().toStdString(); }
inline void PrintTo(const QString& S, std::ostream* Out) { *Out << '"' << S.toStdString() << '"'; }

namespace vcltest {

// Each test gets a fresh application (Initialize done, vcl classes registered) and an empty asset root.
class TVclTest : public ::testing::Test {
 protected:
  TVclTest();
  ~TVclTest() override;

  // Writes Image as the asset Path ("pictures/a.jpg") in Format ("BMP", "JPG").
  void WritePicture(const std::string& Path, const QImage& Image, const char* Format);
  void WriteAsset(const std::string& Path, const std::string& Bytes);

  vcl::TApplication& App() { return *app_; }

 private:
  static int argc_;
  static char* argv_[];
  QTemporaryDir assets_;
  std::unique_ptr<vcl::TApplication> app_;
};

QImage Filled(int Width, int Height, QColor Color);

// Shows Form and waits until its window is exposed.
void ShowAndWait(vcl::TForm& Form);
// A press and release of the left button at Point in the form's window, hit-tested like a real click.
void ClickAt(vcl::TForm& Form, QPoint Point, Qt::MouseButton Button = Qt::LeftButton);
// What the form's client area shows.
QImage Render(vcl::TForm& Form);

// A message box as a test saw it.
struct TSeenBox {
  QString Caption;
  QString Text;
  QMessageBox::Icon Icon;
  QMessageBox::StandardButtons Buttons;
};

// Answers every box with the next of Answers (NoButton: leave it open) and keeps what it saw.
// Installed while it lives.
class TBoxRecorder {
 public:
  explicit TBoxRecorder(std::vector<QMessageBox::StandardButton> Answers = {});
  ~TBoxRecorder();
  TBoxRecorder(const TBoxRecorder&) = delete;
  TBoxRecorder& operator=(const TBoxRecorder&) = delete;

  const std::vector<TSeenBox>& Seen() const { return seen_; }

 private:
  std::vector<QMessageBox::StandardButton> answers_;
  std::vector<TSeenBox> seen_;
};

}  // namespace vcltest
