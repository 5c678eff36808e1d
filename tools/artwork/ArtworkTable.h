#pragma once

#include <span>
#include <string_view>

// How every picture of the Shopping Centre is drawn: its size and a second line. Where an area sits
// comes from the form definitions, what it does and what it says from the shell's page table
// (Catalogue.h joins the three).
namespace artwork {

struct PictureArt {
  std::string_view page;  // the page's name in the page table: "Store", ..., "games"
  std::string_view area;  // Image1, Image2, ...
  int width;              // picture size
  int height;
  std::string_view detail;  // a smaller second line; empty for most pictures
};

inline constexpr int kSkinWidth = 261;
inline constexpr int kSkinHeight = 115;
inline constexpr int kIconSize = 32;
inline constexpr int kIconColours = 16;
inline constexpr int kDesktopIconSize = 128;

inline constexpr std::string_view kSkinFile = "skin.bmp";
inline constexpr std::string_view kIconFile = "velmora.ico";
inline constexpr std::string_view kDesktopIconFile = "velmora.png";
inline constexpr std::string_view kDesktopEntryFile = "velmora-shopping.desktop";
inline constexpr std::string_view kMetaInfoFile = "org.velmora.Shopping.metainfo.xml";
// The icon in the sizes of the hicolor theme, as icons/hicolor/<n>x<n>/apps/velmora.png.
inline constexpr int kThemeIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// One row per area of every page.
std::span<const PictureArt> PictureArtwork();

}  // namespace artwork
