/*
 * Turns the colour numbers of form definitions into Qt colours and lists the names they go by.
 * Four scheme colours have their own palette role, other numbers with the high bit set share the
 * window background, and the rest are unpacked byte by byte. The palette is fetched on each call,
 * so a later call follows a changed desktop theme.
 */
#include "platform/vcl/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace vcl {
namespace {

constexpr classes::TIdentMapEntry kColors[] = {
    {clBlack, "clBlack"},     {clMaroon, "clMaroon"},   {clGreen, "clGreen"},
    {clOlive, "clOlive"},     {clNavy, "clNavy"},       {clPurple, "clPurple"},
    {clTeal, "clTeal"},       {clGray, "clGray"},       {clSilver, "clSilver"},
    {clRed, "clRed"},         {clLime, "clLime"},       {clYellow, "clYellow"},
    {clBlue, "clBlue"},       {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"},
    {clWhite, "clWhite"},     {clWindow, "clWindow"},   {clWindowText, "clWindowText"},
    {clBtnFace, "clBtnFace"}, {clBtnText, "clBtnText"},
};

}  // namespace

std::span<const classes::TIdentMapEntry> ColorIdents() { return kColors; }

QColor ColorToQColor(TColor Color) {
  const QPalette palette = QGuiApplication::palette();
  switch (Color) {
    case clWindow:
      return palette.color(QPalette::Base);
    case clWindowText:
      return palette.color(QPalette::WindowText);
    case clBtnFace:
      return palette.color(QPalette::Button);
    case clBtnText:
      return palette.color(QPalette::ButtonText);
    default:
      break;
  }
  // Red sits in the lowest byte: clNavy, 0x800000, comes out as red 0, green 0, blue 128.
  const auto rgb = static_cast<uint32_t>(Color);
  if (rgb & 0x80000000u) return palette.color(QPalette::Window);  // another scheme colour
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}

}  // namespace vcl
