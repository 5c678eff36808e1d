#pragma once

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include <optional>

class QPainter;

namespace artwork {

// A text laid out on one or two centred lines in one font.
struct Label {
  QFont font;
  QStringList lines;

  QSizeF Size() const;
};

// The largest font from `largest` down to `smallest` pixels at which `text` fits `box`, on one line
// or else on two lines broken at the space that balances them best; nothing when even the smallest
// does not fit.
std::optional<Label> FitLabel(const QString& text, const QFont& font, QSizeF box, int largest, int smallest);

// Draws the lines centred on `centre` with the painter's pen; the capitals, not the whole line box,
// are centred vertically, which is what the eye expects of a button.
void DrawLabel(QPainter& painter, const Label& label, QPointF centre);

}  // namespace artwork
