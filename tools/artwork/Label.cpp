/*
 * Fits a text into a box and draws it centred, measuring and drawing with the same font metrics.
 * FitLabel tries sizes from large to small and returns the font and line split that fit; DrawLabel
 * places those lines without measuring the box again.
 */
#include "tools/artwork/Label.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace artwork {
namespace {

qreal WidestLine(const QFontMetricsF& metrics, const QStringList& lines) {
  qreal widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// The first line takes its full height and each further line adds one line spacing, which includes
// the leading.
qreal BlockHeight(const QFontMetricsF& metrics, qsizetype lineCount) {
  return metrics.height() + static_cast<qreal>(lineCount - 1) * metrics.lineSpacing();
}

// The split into two lines whose longer line is shortest.
std::optional<QStringList> BalancedTwoLines(const QFontMetricsF& metrics, const QString& text) {
  // Stays empty when the text has no space. On equal widths the earlier break is kept.
  std::optional<QStringList> best;
  qreal bestWidth = 0;
  for (qsizetype space = text.indexOf(u' '); space >= 0; space = text.indexOf(u' ', space + 1)) {
    const QStringList lines{text.left(space), text.mid(space + 1)};
    const qreal width = WidestLine(metrics, lines);
    if (!best || width < bestWidth) {
      best = lines;
      bestWidth = width;
    }
  }
  return best;
}

bool Fits(const QFontMetricsF& metrics, const QStringList& lines, QSizeF box) {
  return WidestLine(metrics, lines) <= box.width() && BlockHeight(metrics, lines.size()) <= box.height();
}

}  // namespace

QSizeF Label::Size() const {
  const QFontMetricsF metrics(font);
  return {WidestLine(metrics, lines), BlockHeight(metrics, lines.size())};
}

std::optional<Label> FitLabel(const QString& text, const QFont& font, QSizeF box, int largest, int smallest) {
  // At each size one line is tried before two, but size comes first: two lines at 14 pixels win
  // over one line at 13. If `largest` is below `smallest`, the loop does not run and the result is
  // empty.
  for (int size = largest; size >= smallest; --size) {
    QFont sized = font;
    sized.setPixelSize(size);
    const QFontMetricsF metrics(sized);
    if (const QStringList oneLine{text}; Fits(metrics, oneLine, box)) return Label{sized, oneLine};
    if (const auto twoLines = BalancedTwoLines(metrics, text); twoLines && Fits(metrics, *twoLines, box)) {
      return Label{sized, *twoLines};
    }
  }
  return std::nullopt;
}

void DrawLabel(QPainter& painter, const Label& label, QPointF centre) {
  const QFontMetricsF metrics(label.font);
  painter.setFont(label.font);
  // Text is placed by its baseline. With capitals 10 high, a spacing of 20 and a centre at 50, two
  // lines get baselines 50 + 5 - 10 = 45 and 65; the capitals then span 35 to 65, with 50 in the
  // middle.
  const qreal firstBaseline = centre.y() + metrics.capHeight() / 2 -
                              static_cast<qreal>(label.lines.size() - 1) * metrics.lineSpacing() / 2;
  for (qsizetype i = 0; i < label.lines.size(); ++i) {
    const QString& line = label.lines[i];
    const QPointF origin(centre.x() - metrics.horizontalAdvance(line) / 2,
                         firstBaseline + static_cast<qreal>(i) * metrics.lineSpacing());
    painter.drawText(origin, line);
  }
}

}  // namespace artwork
