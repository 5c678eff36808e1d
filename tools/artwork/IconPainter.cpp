/*
 * Paints the emblem with vector shapes in fractions of its box, so one drawing serves icon sizes
 * and the marquee alike. PaintIcon runs it on a transparent square, and IconPalette lists colours
 * for reducing such an icon to 4 bits.
 */
#include "tools/artwork/IconPainter.h"

#include "tools/artwork/Palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace artwork {

void DrawEmblem(QPainter& painter, const QRectF& box) {
  // The shift to the box and the pens set below must not leak out: PaintMarquee goes on drawing
  // with the same painter.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(box.topLeft());
  const qreal s = std::min(box.width(), box.height());
  const auto at = [s](qreal x, qreal y) { return QPointF(x * s, y * s); };

  const qreal rim = std::max(1.0, s * 0.045);
  const QRectF tile(at(0.03, 0.03), at(0.97, 0.97));
  QLinearGradient navy(tile.topLeft(), tile.bottomLeft());
  navy.setColorAt(0, QColor(palette::kNavyLight));
  navy.setColorAt(1, QColor(palette::kNavyDeep));
  painter.setBrush(navy);
  painter.setPen(QPen(QColor(palette::kGold), rim));
  // A pen straddles its path, so the path moves in by half the rim to keep the whole stroke inside
  // the tile.
  painter.drawRoundedRect(tile.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2), s * 0.2, s * 0.2);

  // Handle first, so the bag's top edge covers its ends.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(palette::kCream), s * 0.065, Qt::SolidLine, Qt::FlatCap));
  // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse. Its ends
  // lie at y = (0.20 + 0.56) / 2 = 0.38, exactly the bag's top edge.
  painter.drawArc(QRectF(at(0.35, 0.20), at(0.65, 0.56)), 0, 180 * 16);

  const QPolygonF bag{at(0.24, 0.38), at(0.76, 0.38), at(0.80, 0.85), at(0.20, 0.85)};
  QLinearGradient gold(at(0, 0.38), at(0, 0.85));
  gold.setColorAt(0, QColor(palette::kGoldLight));
  gold.setColorAt(0.5, QColor(palette::kGold));
  gold.setColorAt(1, QColor(palette::kGoldDark));
  painter.setBrush(gold);
  painter.setPen(
      QPen(QColor(palette::kGoldDark), std::max(1.0, s * 0.02), Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  painter.drawPolygon(bag);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(palette::kNavyDeep), s * 0.08, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  painter.drawPolyline(QPolygonF{at(0.38, 0.49), at(0.50, 0.75), at(0.62, 0.49)});
  painter.restore();
}

QImage PaintIcon(int size) {
  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  DrawEmblem(painter, QRectF(0, 0, size, size));
  painter.end();
  // Painting uses premultiplied alpha; the result goes back to plain ARGB, so that channels read
  // from its pixels are the true colours.
  return icon.convertToFormat(QImage::Format_ARGB32);
}

// Black must stay first: EncodeIco4 gives index 0 to transparent pixels.
const std::array<QRgb, 16>& IconPalette() {
  using namespace palette;
  static const std::array<QRgb, 16> colours{
      qRgb(0, 0, 0), kNavyNight, kNavyDeep,  kNavy,  kNavyLight,  kSlate, kSlateLight, kGoldDark,
      kGold,         kGoldLight, kCreamDark, kCream, kCreamLight, kTeal,  kCoral,      kWhite,
  };
  return colours;
}

}  // namespace artwork
