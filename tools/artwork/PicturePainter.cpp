/*
 * Paints each catalogue picture over a given background as a button, a title plaque or the store's
 * marquee. The work has two passes: LargestLabelSize measures how large a label could be, and
 * PaintPicture later draws it with the size the caller settled on. Both passes take their boxes
 * from the same geometry helpers, so a change to a margin affects measuring and drawing together.
 * Texts go through Fit, which throws when even the smallest size is too large.
 */
#include "tools/artwork/PicturePainter.h"

#include "tools/artwork/Fonts.h"
#include "tools/artwork/IconPainter.h"
#include "tools/artwork/Label.h"
#include "tools/artwork/Palette.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace artwork {
namespace {

using namespace palette;

// Font sizes in pixels. The smallest is both the floor of every fitting search and the least size
// of a detail line.
constexpr int kSmallestLabel = 9;
constexpr int kLargestButtonLabel = 20;
constexpr int kLargestTileLabel = 13;
constexpr int kLargestMarqueeSubtitle = 21;

// Colours of the face, the rim and the text of one kind of picture.
struct Look {
  // `top` and `bottom` are the ends of the face's vertical gradient.
  QRgb top;
  QRgb bottom;
  QRgb rim;
  QColor text;
  QColor textShadow;
  QColor detail;
};

// Dark shadows go with white text and a light one with the dark text of offers. Titles and
// marquees have no look here and end in the throw, so PaintPicture must send them to their own
// painters.
Look LookOf(Style style) {
  const QColor darkShadow(0, 0, 0, 110);
  const QColor lightShadow(255, 255, 255, 130);
  switch (style) {
    case Style::GoTo:
      return {kTealLight, kTealDark, kNavyNight, QColor(kWhite), darkShadow, QColor(kCreamLight)};
    case Style::Quit:
      return {kCoralLight, kCoralDark, kNavyNight, QColor(kWhite), darkShadow, QColor(kCreamLight)};
    case Style::Section:
      return {kSlateLight, kSlateDark, kNavyNight, QColor(kWhite), darkShadow, QColor(kCream)};
    case Style::Offer:
      return {kCreamLight, kCreamDark, kGoldDark, QColor(kInk), lightShadow, QColor(kCoralDark)};
    case Style::Title:
    case Style::Marquee:
      break;
  }
  throw std::logic_error("titles are plaques, not buttons");
}

// Leaves room below for the shadow; the half pixels keep one-pixel rims crisp.
QRectF FaceOf(const PictureSpec& picture) { return QRectF(1.5, 1.5, picture.width - 3, picture.height - 4); }

// Low faces get smaller corners: a picture 30 high has a face 26 high and so a radius of at most
// 6.5.
qreal RadiusOf(const QRectF& face, qreal largest) { return std::min(largest, face.height() / 4); }

// The store's wide page buttons carry an arrow at their right end.
bool HasArrow(const PictureSpec& picture) { return picture.style == Style::GoTo && picture.width >= 150; }

// Only the family, weight and antialiasing matter here, because FitLabel replaces the pixel size.
QFont LabelFont() { return ArtworkFont(kLargestButtonLabel, QFont::Bold); }

QFont DetailFont(const PictureSpec& picture) {
  // A height of 60 gives 13 pixels; a height of 30 would give 7 and is raised to 9.
  return ArtworkFont(std::max(kSmallestLabel, static_cast<int>(std::lround(picture.height * 0.22))),
                     QFont::Normal);
}

int LargestFor(const PictureSpec& picture) {
  if (picture.style == Style::Title) return static_cast<int>(std::lround(picture.height * 0.6));
  // Small tiles stand in grids, where large text would crowd them.
  const int largest = picture.width >= 150 ? kLargestButtonLabel : kLargestTileLabel;
  // A tile 120 by 30 gets min(13, 12) = 12, and a button 200 by 40 gets min(20, 16) = 16. Buttons
  // under 22 pixels high come out below kSmallestLabel, which makes Fit throw.
  return std::min(largest, static_cast<int>(std::lround(picture.height * 0.4)));
}

// The box the label must fit into: the face less its padding, less the arrow, less the detail line.
QRectF LabelArea(const PictureSpec& picture) {
  const qreal padding = picture.height >= 40 ? 6 : 4;
  const qreal arrow = HasArrow(picture) ? 24 : 0;
  // The arrow's room is taken from both ends, so the label stays centred on the face. For a
  // navigation button 200 by 40 the face is 197 by 36 and the area 137 by 32.
  return FaceOf(picture).adjusted(padding + arrow, 2, -(padding + arrow), -2);
}

QSizeF LabelBox(const PictureSpec& picture) {
  QSizeF box = LabelArea(picture).size();
  if (!picture.detail.empty()) box.rheight() -= QFontMetricsF(DetailFont(picture)).height();
  return box;
}

QString LabelText(const PictureSpec& picture) {
  // The length is passed along, so the text need not end in a zero byte.
  return QString::fromUtf8(picture.label.data(), static_cast<qsizetype>(picture.label.size()));
}

QString DetailText(const PictureSpec& picture) {
  return QString::fromUtf8(picture.detail.data(), static_cast<qsizetype>(picture.detail.size()));
}

// The store's title: the name large, "Shopping Centre" below it, the emblem on the left.
struct MarqueeText {
  QString name;
  QString subtitle;
};

// Breaks at the first space only, so "A B C" gives "A" and "B C". Without a space the subtitle is
// empty.
MarqueeText SplitMarquee(const PictureSpec& picture) {
  const QString label = LabelText(picture);
  const qsizetype space = label.indexOf(u' ');
  if (space < 0) return {label, {}};
  return {label.left(space), label.mid(space + 1)};
}

QRectF MarqueeEmblem(const PictureSpec& picture) {
  // For a height of 100 the emblem is 62 square with its top at 18, one pixel above the middle.
  const qreal side = picture.height * 0.62;
  return QRectF(16, (picture.height - 2 - side) / 2, side, side);
}

QRectF MarqueeTextArea(const PictureSpec& picture) {
  const QRectF emblem = MarqueeEmblem(picture);
  // The text begins 12 pixels after the emblem and, whatever the emblem's size, ends 18 pixels
  // before the picture's right edge.
  return QRectF(emblem.right() + 12, 10, picture.width - emblem.right() - 30, picture.height - 22);
}

QFont SubtitleFont() {
  QFont font = ArtworkFont(kLargestMarqueeSubtitle, QFont::Normal);
  // FitLabel copies this font and changes only its pixel size, so the spacing is counted in its
  // measurements too.
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  return font;
}

// Turns an empty fitting result into an exception that names the text and the picture, so callers
// can use the label without a check.
Label Fit(const PictureSpec& picture, const QString& text, const QFont& font, QSizeF box, int largest) {
  auto label = FitLabel(text, font, box, largest, kSmallestLabel);
  if (!label)
    throw std::runtime_error("label \"" + text.toStdString() + "\" does not fit " + PicturePath(picture));
  return *label;
}

Label FitMarqueeName(const PictureSpec& picture, int largest) {
  const QRectF area = MarqueeTextArea(picture);
  return Fit(picture, SplitMarquee(picture).name, ArtworkFont(largest, QFont::Bold),
             QSizeF(area.width(), area.height() * 0.62), largest);
}

// The gradient lies in painter coordinates, not relative to the text, so callers must pass the top
// and bottom of the capitals as they will be drawn.
QLinearGradient GoldText(qreal top, qreal bottom) {
  QLinearGradient gold(0, top, 0, bottom);
  gold.setColorAt(0, QColor(kGoldLight));
  gold.setColorAt(0.55, QColor(kGold));
  gold.setColorAt(1, QColor(kGoldDark));
  return gold;
}

void DrawShadowedLabel(QPainter& painter, const Label& label, QPointF centre, const QBrush& face,
                       const QColor& shadow) {
  // The shadow is the same label one pixel lower, and it must be drawn first so that the face
  // covers it.
  painter.setPen(QPen(shadow));
  DrawLabel(painter, label, centre + QPointF(0, 1));
  painter.setPen(QPen(face, 1));
  DrawLabel(painter, label, centre);
}

// Paints from back to front: shadow, body with rim, then gloss. The order matters because each
// layer partly covers the one before.
void DrawButtonFace(QPainter& painter, const QRectF& face, const Look& look) {
  const qreal radius = RadiusOf(face, 9);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 70));
  painter.drawRoundedRect(face.translated(0, 1.5), radius, radius);

  QLinearGradient body(face.topLeft(), face.bottomLeft());
  body.setColorAt(0, QColor(look.top));
  body.setColorAt(1, QColor(look.bottom));
  painter.setBrush(body);
  painter.setPen(QPen(QColor(look.rim), 1));
  painter.drawRoundedRect(face, radius, radius);

  // A soft gloss over the upper half.
  const QRectF gloss = face.adjusted(1.5, 1.5, -1.5, -face.height() / 2);
  QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
  shine.setColorAt(0, QColor(255, 255, 255, 95));
  shine.setColorAt(1, QColor(255, 255, 255, 15));
  painter.setPen(Qt::NoPen);
  painter.setBrush(shine);
  painter.drawRoundedRect(gloss, std::max(1.0, radius - 1.5), std::max(1.0, radius - 1.5));
}

void DrawArrow(QPainter& painter, const QRectF& face, const QColor& colour) {
  // The tip points right, and the arrow's points lie 17 to 23 pixels from the face's right edge,
  // inside the strip of at least 28 that LabelArea keeps free.
  const qreal x = face.right() - 20;
  const qreal y = face.center().y();
  QPen pen(colour, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(QPolygonF{QPointF(x - 3, y - 6), QPointF(x + 3, y), QPointF(x - 3, y + 6)});
}

// `labelSize` is the upper limit of the search, not a fixed size, so the label is fitted again and
// its line split is chosen anew.
void PaintButton(QPainter& painter, const PictureSpec& picture, int labelSize) {
  const Look look = LookOf(picture.style);
  const QRectF face = FaceOf(picture);
  DrawButtonFace(painter, face, look);
  if (HasArrow(picture)) DrawArrow(painter, face, look.text);

  const QRectF area = LabelArea(picture);
  const Label label = Fit(picture, LabelText(picture), LabelFont(), LabelBox(picture), labelSize);
  if (picture.detail.empty()) {
    DrawShadowedLabel(painter, label, area.center(), look.text, look.textShadow);
    return;
  }
  const QFont detailFont = DetailFont(picture);
  // The box is one line of the detail font high, so at full size the detail has room for one line;
  // a longer one shrinks towards kSmallestLabel before Fit throws.
  const Label detail = Fit(picture, DetailText(picture), detailFont,
                           QSizeF(area.width(), QFontMetricsF(detailFont).height()), detailFont.pixelSize());
  const qreal labelHeight = label.Size().height();
  const qreal detailHeight = QFontMetricsF(detail.font).height();
  // Label and detail are centred as one block. With heights 24 and 14 around y = 30, the block
  // starts at 11, the label is centred on 23 and the detail on 41, one pixel closer to the label
  // than simple stacking would give.
  const qreal top = area.center().y() - (labelHeight + detailHeight) / 2;
  DrawShadowedLabel(painter, label, QPointF(area.center().x(), top + labelHeight / 2), look.text,
                    look.textShadow);
  painter.setPen(QPen(look.detail));
  DrawLabel(painter, detail, QPointF(area.center().x(), top + labelHeight + detailHeight / 2 - 1));
}

void DrawPlaque(QPainter& painter, const QRectF& face, qreal radius, bool doubleRim) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 80));
  painter.drawRoundedRect(face.translated(0, 1.5), radius, radius);

  QLinearGradient body(face.topLeft(), face.bottomLeft());
  body.setColorAt(0, QColor(kNavy));
  body.setColorAt(1, QColor(kNavyNight));
  painter.setBrush(body);
  painter.setPen(QPen(QColor(kGold), 1.2));
  painter.drawRoundedRect(face, radius, radius);
  if (doubleRim) {
    QColor inner(kGold);
    inner.setAlpha(110);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(inner, 1));
    // The inner rim's radius shrinks with the inset so that both curves run nearly parallel.
    painter.drawRoundedRect(face.adjusted(3.5, 3.5, -3.5, -3.5), radius - 3, radius - 3);
  }
}

void PaintTitle(QPainter& painter, const PictureSpec& picture, int labelSize) {
  const QRectF face = FaceOf(picture);
  // Only titles at least 34 pixels high have the inner rim, which would crowd the text on lower
  // ones.
  DrawPlaque(painter, face, RadiusOf(face, 8), picture.height >= 34);
  const Label label = Fit(picture, LabelText(picture), LabelFont(), LabelBox(picture), labelSize);
  const QRectF area = LabelArea(picture);
  const QPointF centre = area.center();
  const qreal capHeight = QFontMetricsF(label.font).capHeight();
  DrawShadowedLabel(painter, label, centre, GoldText(centre.y() - capHeight / 2, centre.y() + capHeight / 2),
                    QColor(0, 0, 0, 170));
}

// Places the parts from the top down, each from the one before: the name at 36% of the text area,
// the rule 9.5 pixels below its capitals, and the subtitle's capitals 8 pixels below the rule.
// Moving the name therefore moves everything under it.
void PaintMarquee(QPainter& painter, const PictureSpec& picture, int nameSize) {
  const QRectF face = FaceOf(picture);
  DrawPlaque(painter, face, 14, true);
  DrawEmblem(painter, MarqueeEmblem(picture));

  const QRectF area = MarqueeTextArea(picture);
  const Label name = FitMarqueeName(picture, nameSize);
  const Label subtitle = Fit(picture, SplitMarquee(picture).subtitle, SubtitleFont(),
                             QSizeF(area.width(), area.height() * 0.3), kLargestMarqueeSubtitle);
  const qreal nameCap = QFontMetricsF(name.font).capHeight();
  const QPointF nameCentre(area.center().x(), area.top() + area.height() * 0.36);
  DrawShadowedLabel(painter, name, nameCentre,
                    GoldText(nameCentre.y() - nameCap / 2, nameCentre.y() + nameCap / 2),
                    QColor(0, 0, 0, 170));

  // A short gold rule parts the name from the subtitle.
  const qreal ruleY = nameCentre.y() + nameCap / 2 + 9.5;
  // The rule is as wide as the narrower of the two texts, and shrinks to nothing when the subtitle
  // is empty.
  const qreal ruleHalf = std::min(name.Size().width(), subtitle.Size().width()) / 2;
  QLinearGradient rule(area.center().x() - ruleHalf, 0, area.center().x() + ruleHalf, 0);
  // These are kGold's own channels with zero alpha, so the ends fade out without changing hue.
  rule.setColorAt(0, QColor(226, 182, 76, 0));
  rule.setColorAt(0.5, QColor(kGold));
  rule.setColorAt(1, QColor(226, 182, 76, 0));
  painter.setPen(QPen(QBrush(rule), 1));
  painter.drawLine(QPointF(area.center().x() - ruleHalf, ruleY),
                   QPointF(area.center().x() + ruleHalf, ruleY));

  const QPointF subtitleCentre(area.center().x(), ruleY + 8 + QFontMetricsF(subtitle.font).capHeight() / 2);
  DrawShadowedLabel(painter, subtitle, subtitleCentre, QColor(kCream), QColor(0, 0, 0, 150));
}

}  // namespace

int LargestLabelSize(const PictureSpec& picture) {
  // A marquee is measured by its name alone; the subtitle has its own limit and is fitted only
  // when painting.
  if (picture.style == Style::Marquee) return FitMarqueeName(picture, 52).font.pixelSize();
  return Fit(picture, LabelText(picture), LabelFont(), LabelBox(picture), LargestFor(picture))
      .font.pixelSize();
}

QImage PaintPicture(const PictureSpec& picture, const QImage& background, int labelSize) {
  // Painting happens on a converted image, so the caller's background stays unchanged. The format
  // has no alpha channel, and the result is opaque.
  QImage image = background.convertToFormat(QImage::Format_RGB32);
  // The geometry comes from the picture's stated size, so a background of another size would put
  // the face in the wrong place or cut it off.
  if (image.deviceIndependentSize() != QSizeF(picture.width, picture.height)) {
    throw std::logic_error("background of " + PicturePath(picture) + " has the wrong size");
  }
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  if (picture.style == Style::Marquee) {
    PaintMarquee(painter, picture, labelSize);
  } else if (picture.style == Style::Title) {
    PaintTitle(painter, picture, labelSize);
  } else {
    PaintButton(painter, picture, labelSize);
  }
  return image;
}

}  // namespace artwork
