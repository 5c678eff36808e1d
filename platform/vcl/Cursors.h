#pragma once
// Mouse cursors as form definitions store them: crDefault (0) and the negative stock cursors.
#include <cstdint>
#include <span>

#include "platform/classes/IdentMap.h"

class QWidget;

namespace vcl {

using TCursor = int32_t;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

std::span<const classes::TIdentMapEntry> CursorIdents();

// crDefault, and any value without a stock cursor, leave the widget with its parent's cursor.
void ApplyCursor(QWidget& Widget, TCursor Cursor);

}  // namespace vcl
