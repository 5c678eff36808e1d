#pragma once
// The shape of a window: SetWindowRgn gives a window control a region of its own (the window keeps the
// copy it is handed), as the widget's mask. Outside the region the window is neither drawn nor
// clickable; no region makes it rectangular again. Main thread only.
#include <optional>

#include "platform/vcl/Region.h"

class QRegion;

namespace vcl {

class TWinControl;

enum class TRedraw { No, Yes };

// Coordinates are the window's own, from its top-left corner. An empty region shows nothing of the
// window. Redraw repaints the window at once.
void SetWindowRgn(TWinControl& Window, std::optional<TRegion> Region, TRedraw Redraw);

// The region as Qt keeps it. Qt has no empty mask (an empty QRegion means "no mask"), so the empty
// region becomes one pixel outside every window; rectangles are cut to the largest window size.
QRegion ToQRegion(const TRegion& Region);

}  // namespace vcl
