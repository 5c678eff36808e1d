#include "platform/vcl/WindowRegion.h"

#include <QRegion>
#include <QWidget>
#include <algorithm>

#include "platform/vcl/WinControl.h"

namespace vcl {
namespace {

// Beyond QWIDGETSIZE_MAX no window reaches; cutting there keeps Qt's int arithmetic (width as
// right - left + 1) from overflowing on extreme coordinates.
TRect Clamped(const TRect& Rect) {
  const auto clamp = [](int32_t V) { return std::clamp(V, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); };
  return {clamp(Rect.Left), clamp(Rect.Top), clamp(Rect.Right), clamp(Rect.Bottom)};
}

}  // namespace

QRegion ToQRegion(const TRegion& Region) {
  std::vector<TRect> clamped;
  clamped.reserve(Region.Rects().size());
  std::transform(Region.Rects().begin(), Region.Rects().end(), std::back_inserter(clamped), Clamped);
  // Banding again keeps the form setRects needs after the cut; the rectangles are disjoint already,
  // so it is never too complex.
  const std::optional<TRegion> banded = TRegion::FromRects(clamped);
  if (!banded || banded->IsEmpty()) return QRegion(-1, -1, 1, 1);
  std::vector<QRect> rects;
  rects.reserve(banded->Rects().size());
  for (const TRect& r : banded->Rects())
    rects.emplace_back(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
  QRegion result;
  result.setRects(rects.data(), static_cast<int>(rects.size()));
  return result;
}

void SetWindowRgn(TWinControl& Window, std::optional<TRegion> Region, TRedraw Redraw) {
  QWidget& widget = *Window.Widget();
  if (Region)
    widget.setMask(ToQRegion(*Region));
  else
    widget.clearMask();
  if (Redraw == TRedraw::Yes) widget.update();
}

}  // namespace vcl
