#pragma once

#include <QRgb>

// The one palette of all the artwork: deep navy for the skin, gold for titles and frames, teal for
// navigation, coral for quitting, cream for offers, slate for sections that are not built yet.
namespace artwork::palette {

inline constexpr QRgb kNavyLight = qRgb(0x3a, 0x5c, 0x88);
inline constexpr QRgb kNavy = qRgb(0x25, 0x3d, 0x5e);
inline constexpr QRgb kNavyDeep = qRgb(0x17, 0x26, 0x3d);
inline constexpr QRgb kNavyNight = qRgb(0x0d, 0x16, 0x25);

inline constexpr QRgb kGoldLight = qRgb(0xf6, 0xdc, 0x8c);
inline constexpr QRgb kGold = qRgb(0xe2, 0xb6, 0x4c);
inline constexpr QRgb kGoldDark = qRgb(0xa8, 0x7d, 0x22);

inline constexpr QRgb kTealLight = qRgb(0x3f, 0xb8, 0xa9);
inline constexpr QRgb kTeal = qRgb(0x22, 0x8c, 0x80);
inline constexpr QRgb kTealDark = qRgb(0x14, 0x5e, 0x57);

inline constexpr QRgb kCoralLight = qRgb(0xf0, 0x8a, 0x6c);
inline constexpr QRgb kCoral = qRgb(0xd2, 0x5a, 0x3e);
inline constexpr QRgb kCoralDark = qRgb(0x96, 0x36, 0x24);

inline constexpr QRgb kCreamLight = qRgb(0xff, 0xfb, 0xef);
inline constexpr QRgb kCream = qRgb(0xf6, 0xea, 0xc8);
inline constexpr QRgb kCreamDark = qRgb(0xc9, 0xb2, 0x7a);

inline constexpr QRgb kSlateLight = qRgb(0x8e, 0x9c, 0xb6);
inline constexpr QRgb kSlate = qRgb(0x64, 0x73, 0x8f);
inline constexpr QRgb kSlateDark = qRgb(0x45, 0x51, 0x69);

inline constexpr QRgb kWhite = qRgb(0xff, 0xff, 0xff);
inline constexpr QRgb kInk = qRgb(0x1b, 0x24, 0x33);

}  // namespace artwork::palette
