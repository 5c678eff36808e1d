/*
 * Builds the artwork's fonts and checks beforehand that the system can really supply them. It
 * relies on QFontDatabase, so a QGuiApplication must exist first.
 */
#include "tools/artwork/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <stdexcept>

namespace artwork {
namespace {

const QString kFamily = QStringLiteral("DejaVu Sans");

}  // namespace

void RequireArtworkFont() {
  if (!QFontDatabase::families().contains(kFamily)) {
    throw std::runtime_error("font family DejaVu Sans is not installed (Debian package fonts-dejavu-core)");
  }
  if (!QFontDatabase::styles(kFamily).contains(QStringLiteral("Bold"))) {
    throw std::runtime_error("font family DejaVu Sans has no bold face");
  }
  // A listed family can still be substituted when fonts are matched, so this asks which font Qt
  // picks for the same request that ArtworkFont makes when drawing.
  const QFontInfo resolved(ArtworkFont(12, QFont::Bold));
  if (resolved.family() != kFamily || !resolved.bold()) {
    throw std::runtime_error("DejaVu Sans Bold resolves to " + resolved.family().toStdString());
  }
}

QFont ArtworkFont(int pixelSize, QFont::Weight weight) {
  QFont font(kFamily);
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace artwork
