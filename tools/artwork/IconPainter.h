#pragma once

#include <QImage>
#include <QRectF>
#include <QRgb>

#include <array>

class QPainter;

namespace artwork {

// The emblem of the Shopping Centre: a gold shopping bag marked V on a navy tile. It is the program's
// icon and also stands on the store front's title.
void DrawEmblem(QPainter& painter, const QRectF& box);

// The emblem alone on a transparent square.
QImage PaintIcon(int size);

// The sixteen colours of the 4-bit icon, chosen from the emblem's own colours.
const std::array<QRgb, 16>& IconPalette();

}  // namespace artwork
