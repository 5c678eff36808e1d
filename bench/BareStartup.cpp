// The reference of the start-up benchmark: the least a Qt program does to show what the Shopping
// Centre shows first, one frameless window of the store front's size with one stretched picture.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "bench/FirstFrame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window(nullptr, Qt::FramelessWindowHint);
  window.setGeometry(47, 64, 745, 424);
  QLabel picture(&window);
  picture.setPixmap(QPixmap(":/assets/skin.bmp"));
  picture.setScaledContents(true);
  picture.setGeometry(0, 0, 745, 424);
  bench::ReportFirstFrame(window, [] { QApplication::quit(); });
  window.show();
  return app.exec();
}
