/*
 * Paints the background at a fixed logical size, then fits it to a page. PaintSkin layers
 * gradient, light and frame from back to front, so their order matters; StretchSkin resamples that
 * image to the page's pixel size and lets the proportions change.
 */
#include "tools/artwork/SkinPainter.h"

#include "tools/artwork/ArtworkTable.h"
#include "tools/artwork/Palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace artwork {

QImage PaintSkin(int scale) {
  QImage skin(kSkinWidth * scale, kSkinHeight * scale, QImage::Format_RGB32);
  // Set before the painter opens, so that the drawing below stays in kSkinWidth by kSkinHeight
  // units at each scale.
  skin.setDevicePixelRatio(scale);
  const QRectF whole(0, 0, kSkinWidth, kSkinHeight);
  QPainter painter(&skin);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);

  QLinearGradient body(whole.topLeft(), whole.bottomLeft());
  body.setColorAt(0, QColor(palette::kNavyLight));
  body.setColorAt(0.45, QColor(palette::kNavy));
  body.setColorAt(1, QColor(palette::kNavyDeep));
  painter.fillRect(whole, body);

  // A faint light from above keeps the large flat middle from looking dead.
  QRadialGradient light(QPointF(whole.center().x(), -whole.height() * 0.2), whole.width() * 0.75);
  light.setColorAt(0, QColor(255, 255, 255, 40));
  light.setColorAt(1, QColor(255, 255, 255, 0));
  painter.fillRect(whole, light);

  // The frame: a dark rim, a thin gold line, then a shade that fades inwards.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(palette::kNavyNight), 1));
  painter.drawRect(whole.adjusted(0.5, 0.5, -0.5, -0.5));
  QColor gold(palette::kGold);
  gold.setAlpha(200);
  painter.setPen(QPen(gold, 1));
  painter.drawRoundedRect(whole.adjusted(2.5, 2.5, -2.5, -2.5), 3, 3);
  for (int step = 0; step < 3; ++step) {
    // Alpha falls from 60 to 42 to 24 at insets 3.5, 4.5 and 5.5.
    painter.setPen(QPen(QColor(0, 0, 0, 60 - 18 * step), 1));
    const qreal inset = 3.5 + step;
    painter.drawRoundedRect(whole.adjusted(inset, inset, -inset, -inset), 3, 3);
  }
  return skin;
}

QImage StretchSkin(const QImage& skin, QSize page) {
  QImage stretched = skin.scaled(page, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Drops any ratio carried over from the skin, so that one unit of the result is one pixel.
  stretched.setDevicePixelRatio(1);
  return stretched;
}

}  // namespace artwork
