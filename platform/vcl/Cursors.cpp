/*
 * Names the cursors for form definitions and sets them on widgets. Both jobs run on tables keyed
 * by TCursor: one gives the identifiers, the other the Qt shape. A new cursor needs a row in each,
 * or it can be named but has no effect of its own.
 */
#include "platform/vcl/Cursors.h"

#include <QWidget>

namespace vcl {
namespace {

constexpr classes::TIdentMapEntry kCursorNames[] = {
    {crDefault, "crDefault"},   {crNone, "crNone"},           {crArrow, "crArrow"},
    {crCross, "crCross"},       {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},     {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},   {crHourGlass, "crHourGlass"}, {crNo, "crNo"},
    {crAppStart, "crAppStart"}, {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
};

struct TCursorShape {
  TCursor Cursor;
  Qt::CursorShape Shape;
};

// crDefault has no row on purpose: finding no shape is what leads ApplyCursor to its fallback.
constexpr TCursorShape kCursorShapes[] = {
    {crNone, Qt::BlankCursor},         {crArrow, Qt::ArrowCursor},
    {crCross, Qt::CrossCursor},        {crIBeam, Qt::IBeamCursor},
    {crSizeNESW, Qt::SizeBDiagCursor}, {crSizeNS, Qt::SizeVerCursor},
    {crSizeNWSE, Qt::SizeFDiagCursor}, {crSizeWE, Qt::SizeHorCursor},
    {crUpArrow, Qt::UpArrowCursor},    {crHourGlass, Qt::WaitCursor},
    {crNo, Qt::ForbiddenCursor},       {crAppStart, Qt::BusyCursor},
    {crHelp, Qt::WhatsThisCursor},     {crHandPoint, Qt::PointingHandCursor},
    {crSizeAll, Qt::SizeAllCursor},
};

}  // namespace

std::span<const classes::TIdentMapEntry> CursorIdents() { return kCursorNames; }

void ApplyCursor(QWidget& Widget, TCursor Cursor) {
  for (const TCursorShape& entry : kCursorShapes)
    if (entry.Cursor == Cursor) {
      Widget.setCursor(entry.Shape);
      return;
    }
  // Reached for crDefault and for numbers without a shape. The widget drops its own cursor and
  // shows that of its parent widget.
  Widget.unsetCursor();
}

}  // namespace vcl
