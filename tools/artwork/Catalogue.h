#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/artwork/ArtworkTable.h"

// The catalogue of every picture the Shopping Centre shows, joined from the form definitions (where
// each page and area lies, which picture file it shows), the shell's page table (what each area does,
// which decides its look, and its label) and the artwork table (size, second line). No Qt.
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
  std::string folder;  // folder under assets/pictures: the page's name in lower case
  int width;           // client size that the skin is stretched over
  int height;
};

struct PictureSpec {
  std::string page;  // folder of its page
  std::string area;  // Image1, Image2, ...
  int left;          // where the area sits on its page; its picture's background is taken from there
  int top;
  int width;  // picture size
  int height;
  Style style;
  std::string_view label;
  std::string_view detail;
};

struct Catalogue {
  std::vector<PageSpec> pages;        // in the page table's order
  std::vector<PictureSpec> pictures;  // in page order, then in stacking order (later ones on top)

  const PageSpec& PageOf(const PictureSpec& picture) const;
};

// Reads the form definitions under assetsDir. Throws std::runtime_error naming the form and the area
// when they do not agree with the page table and the artwork table (a missing area or artwork row, a
// picture file other than pictures/<folder>/<area>.jpg).
Catalogue ReadCatalogue(const std::filesystem::path& assetsDir);

// Path of the picture relative to the assets folder: "pictures/store/Image2.jpg".
std::string PicturePath(const PictureSpec& picture);

// Every picture and the skin also come at this scale, for screens with a device pixel ratio above 1.
inline constexpr int kSharpScale = 2;

// The file of an asset at a scale: "pictures/store/Image2@2x.jpg"; scale 1 is the path itself.
std::string ScaledPath(std::string_view path, int scale);

}  // namespace artwork
