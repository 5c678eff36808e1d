#pragma once

#include <span>
#include <string>
#include <string_view>

// The catalogue of every picture the Shopping Centre shows. The generator paints from it and the asset
// test checks the committed files against it, so both always agree on names and sizes.
namespace artwork {

// What an area does decides how its picture looks.
enum class Style {
  Marquee,  // the store front's own title
  Title,    // a category page's title plaque
  GoTo,     // switches to another page
  Quit,     // asks whether to quit
  Section,  // a store section that is not built yet
  Offer,    // a merchant's offer
};

struct PageSpec {
  std::string_view folder;  // folder under assets/pictures
  int width;                // client size that the skin is stretched over
  int height;
};

struct PictureSpec {
  std::string_view page;  // folder of its page
  std::string_view area;  // Image1, Image2, ...
  int left;               // where the area sits on its page; its picture's background is taken from there
  int top;
  int width;  // picture size
  int height;
  Style style;
  std::string_view label;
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

std::span<const PageSpec> Pages();

// In page order, then in stacking order (a later area lies above an earlier one).
std::span<const PictureSpec> Pictures();

const PageSpec& PageOf(const PictureSpec& picture);

// Path of the picture relative to the assets folder: "pictures/store/Image2.jpg".
std::string PicturePath(const PictureSpec& picture);

}  // namespace artwork
