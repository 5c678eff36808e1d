/*
 * Holds the layout of the shop as two compile-time arrays, one of pages and one of the pictures on
 * them, and gives callers read-only views of both. A picture row names its page by the folder
 * name, and this text is the only link between the arrays. PageOf follows the link to the page's
 * size, and PicturePath turns the same name and the area into the place of the picture file.
 * Nothing here changes at run time, so the functions can be called in any order and their views
 * and references stay valid until the program ends.
 */
#include "tools/artwork/ArtworkTable.h"

#include <array>
#include <stdexcept>

namespace artwork {
namespace {

// The label of the GoTo picture that each of the six category pages has. The store page has none
// of this label, since it is the page that the label leads to; its own GoTo rows carry the names
// of the categories.
constexpr std::string_view kBack = "Back to store";
// The label of the Quit picture, of which each of the seven pages has one. It needs a name of its
// own beside the style: in the rows, Quit is the enumerator that picks the look and kQuit is the
// text drawn on it.
constexpr std::string_view kQuit = "Quit";
// The second line of the six Section rows on the store page, Image8 to Image13. Apart from these,
// only the store's Image15 has a second line; the other rows leave it empty.
constexpr std::string_view kSoon = "coming soon";

using enum Style;

// Folder name, width and height of each page. The array takes its length from the rows, so a new
// page needs only a new row. The sizes limit the picture rows below: left plus width and top plus
// height must stay within them. On the book page, for example, Image1 ends at 368 + 68 = 436 of
// 458 across and at 53 + 43 = 96 of 339 down. Making a page smaller therefore means checking its
// rows again.
constexpr std::array kPages{
    PageSpec{"store", 745, 424},    PageSpec{"book", 458, 339},   PageSpec{"home", 587, 351},
    PageSpec{"games", 536, 351},    PageSpec{"office", 536, 351}, PageSpec{"gifts", 536, 348},
    PageSpec{"computer", 536, 348},
};

// Labels of offers come from the area's hint, shortened to fit; areas without a hint get a merchant
// category that suits their page.
constexpr std::array kPictures{
    // page, area, left, top, width, height, style, label, detail
    PictureSpec{"store", "Image1", 197, 16, 362, 115, Marquee, "Velmora Shopping Centre", ""},
    PictureSpec{"store", "Image2", 112, 129, 261, 46, GoTo, "Books", ""},
    PictureSpec{"store", "Image3", 109, 220, 261, 46, GoTo, "Games", ""},
    PictureSpec{"store", "Image4", 115, 174, 261, 46, GoTo, "Home", ""},
    PictureSpec{"store", "Image5", 112, 264, 261, 46, GoTo, "Office", ""},
    PictureSpec{"store", "Image6", 112, 356, 261, 46, GoTo, "Computer", ""},
    PictureSpec{"store", "Image7", 112, 310, 261, 46, GoTo, "Gifts", ""},
    PictureSpec{"store", "Image8", 372, 129, 261, 46, Section, "Music", kSoon},
    PictureSpec{"store", "Image9", 375, 174, 261, 46, Section, "Travel", kSoon},
    PictureSpec{"store", "Image10", 368, 220, 261, 46, Section, "Sports", kSoon},
    PictureSpec{"store", "Image11", 372, 266, 261, 46, Section, "Fashion", kSoon},
    PictureSpec{"store", "Image12", 374, 312, 261, 46, Section, "Garden", kSoon},
    PictureSpec{"store", "Image13", 372, 358, 261, 46, Section, "Toys", kSoon},
    PictureSpec{"store", "Image14", 558, 63, 70, 35, Quit, kQuit, ""},
    PictureSpec{"store", "Image15", 17, 65, 181, 64, Offer, "Work from home", "$400-$1000 a week"},

    PictureSpec{"book", "Image1", 368, 53, 68, 43, GoTo, kBack, ""},
    PictureSpec{"book", "Image2", 368, 96, 68, 43, Quit, kQuit, ""},
    PictureSpec{"book", "Image3", 120, 64, 194, 41, Title, "Books", ""},
    PictureSpec{"book", "Image4", 72, 112, 93, 43, Offer, "Work from home", ""},
    PictureSpec{"book", "Image5", 72, 155, 93, 43, Offer, "Bestsellers", ""},
    PictureSpec{"book", "Image6", 72, 198, 93, 43, Offer, "Textbooks", ""},
    PictureSpec{"book", "Image7", 72, 240, 93, 43, Offer, "Children's books", ""},
    PictureSpec{"book", "Image8", 72, 283, 93, 43, Offer, "Cookbooks", ""},
    PictureSpec{"book", "Image9", 164, 112, 93, 43, Offer, "Audiobooks", ""},
    PictureSpec{"book", "Image10", 164, 155, 93, 43, Offer, "Magazines", ""},
    PictureSpec{"book", "Image11", 164, 198, 93, 43, Offer, "Comics", ""},
    PictureSpec{"book", "Image12", 164, 241, 93, 43, Offer, "Used books", ""},
    PictureSpec{"book", "Image13", 164, 284, 93, 43, Offer, "Travel guides", ""},
    PictureSpec{"book", "Image14", 256, 112, 93, 43, Offer, "Bargain books", ""},
    PictureSpec{"book", "Image15", 256, 155, 93, 43, Offer, "Book club", ""},
    PictureSpec{"book", "Image16", 256, 198, 93, 43, Offer, "E-books", ""},
    PictureSpec{"book", "Image17", 256, 241, 93, 43, Offer, "Bookstore", ""},
    PictureSpec{"book", "Image18", 256, 284, 93, 43, Offer, "Rare books", ""},

    PictureSpec{"home", "Image1", 176, 56, 165, 34, Title, "Home", ""},
    PictureSpec{"home", "Image2", 64, 144, 110, 44, Offer, "Furniture", ""},
    PictureSpec{"home", "Image3", 416, 48, 93, 43, GoTo, kBack, ""},
    PictureSpec{"home", "Image4", 416, 91, 93, 43, Quit, kQuit, ""},
    PictureSpec{"home", "Image5", 184, 90, 153, 28, Offer, "Work from home", ""},
    PictureSpec{"home", "Image6", 174, 144, 93, 43, Offer, "Kitchen", ""},
    PictureSpec{"home", "Image7", 264, 144, 98, 43, Offer, "Bedding", ""},
    PictureSpec{"home", "Image8", 360, 144, 98, 43, Offer, "Lighting", ""},
    PictureSpec{"home", "Image9", 456, 144, 98, 43, Offer, "Home decor", ""},
    PictureSpec{"home", "Image10", 71, 188, 98, 43, Offer, "Bath", ""},
    PictureSpec{"home", "Image11", 168, 187, 98, 43, Offer, "Appliances", ""},
    PictureSpec{"home", "Image12", 265, 187, 98, 43, Offer, "Garden", ""},
    PictureSpec{"home", "Image13", 362, 187, 98, 43, Offer, "Storage", ""},
    PictureSpec{"home", "Image14", 459, 187, 98, 43, Offer, "Rugs", ""},

    PictureSpec{"games", "Image1", 144, 72, 132, 30, Title, "Games", ""},
    PictureSpec{"games", "Image2", 104, 160, 100, 45, Offer, "Video games", ""},
    PictureSpec{"games", "Image3", 416, 88, 100, 45, Quit, kQuit, ""},
    PictureSpec{"games", "Image4", 416, 43, 100, 45, GoTo, kBack, ""},
    PictureSpec{"games", "Image5", 132, 102, 155, 30, Offer, "Work from home", ""},
    PictureSpec{"games", "Image6", 203, 160, 100, 45, Offer, "PC games", ""},
    PictureSpec{"games", "Image7", 302, 160, 100, 45, Offer, "Board games", ""},
    PictureSpec{"games", "Image8", 401, 160, 100, 45, Offer, "Consoles", ""},
    PictureSpec{"games", "Image9", 183, 205, 100, 45, Offer, "Puzzles", ""},
    PictureSpec{"games", "Image10", 282, 205, 100, 45, Offer, "Online games", ""},

    PictureSpec{"office", "Image1", 144, 24, 168, 36, Title, "Office", ""},
    PictureSpec{"office", "Image2", 400, 64, 100, 45, Quit, kQuit, ""},
    PictureSpec{"office", "Image3", 400, 109, 100, 45, GoTo, kBack, ""},
    PictureSpec{"office", "Image4", 80, 136, 100, 45, Offer, "Price cuts", ""},
    PictureSpec{"office", "Image5", 179, 136, 100, 45, Offer, "Batteries", ""},
    PictureSpec{"office", "Image6", 278, 136, 100, 45, Offer, "Low-cost tech", ""},
    PictureSpec{"office", "Image7", 96, 180, 100, 45, Offer, "Golf", ""},
    PictureSpec{"office", "Image8", 195, 181, 100, 45, Offer, "Office supplies", ""},
    PictureSpec{"office", "Image9", 294, 181, 100, 45, Offer, "Fragrance", ""},
    PictureSpec{"office", "Image10", 179, 59, 100, 45, Offer, "Work from home", ""},
    PictureSpec{"office", "Image11", 108, 225, 100, 45, Offer, "Debt help", ""},
    PictureSpec{"office", "Image12", 207, 226, 100, 45, Offer, "Cool site", ""},
    PictureSpec{"office", "Image13", 306, 226, 100, 45, Offer, "Yak Pak", ""},
    PictureSpec{"office", "Image14", 125, 270, 100, 45, Offer, "Furniture", ""},
    PictureSpec{"office", "Image15", 224, 271, 100, 45, Offer, "Marketplace", ""},
    PictureSpec{"office", "Image16", 323, 271, 100, 45, Offer, "Low-cost calls", ""},

    PictureSpec{"gifts", "Image1", 16, 128, 126, 31, Offer, "Flowers", ""},
    PictureSpec{"gifts", "Image2", 104, 40, 136, 38, Title, "Gifts", ""},
    PictureSpec{"gifts", "Image3", 239, 45, 126, 31, Offer, "Work from home", ""},
    PictureSpec{"gifts", "Image4", 392, 56, 126, 31, GoTo, kBack, ""},
    PictureSpec{"gifts", "Image5", 392, 87, 126, 31, Quit, kQuit, ""},
    PictureSpec{"gifts", "Image6", 141, 128, 126, 31, Offer, "Wine", ""},
    PictureSpec{"gifts", "Image7", 266, 128, 126, 31, Offer, "Spencer Gifts", ""},
    PictureSpec{"gifts", "Image8", 391, 128, 126, 31, Offer, "Flower shop", ""},
    PictureSpec{"gifts", "Image9", 16, 159, 126, 31, Offer, "Office needs", ""},
    PictureSpec{"gifts", "Image10", 141, 159, 126, 31, Offer, "Jewelry", ""},
    PictureSpec{"gifts", "Image11", 266, 159, 126, 31, Offer, "Cheap gifts", ""},
    PictureSpec{"gifts", "Image12", 391, 159, 126, 31, Offer, "T-shirts", ""},
    PictureSpec{"gifts", "Image13", 8, 190, 100, 45, Offer, "Flower delivery", ""},
    PictureSpec{"gifts", "Image14", 107, 191, 100, 45, Offer, "Jewelry online", ""},
    PictureSpec{"gifts", "Image15", 206, 192, 100, 45, Offer, "Gourmet", ""},
    PictureSpec{"gifts", "Image16", 305, 192, 100, 45, Offer, "Merlite jewels", ""},
    PictureSpec{"gifts", "Image17", 404, 192, 100, 45, Offer, "For your love", ""},
    PictureSpec{"gifts", "Image18", 9, 235, 100, 45, Offer, "World jewels", ""},
    PictureSpec{"gifts", "Image19", 108, 235, 100, 45, Offer, "Orchids", ""},
    PictureSpec{"gifts", "Image20", 207, 236, 100, 45, Offer, "Premium wines", ""},
    PictureSpec{"gifts", "Image21", 306, 237, 100, 45, Offer, "Cakes", ""},
    PictureSpec{"gifts", "Image22", 405, 237, 100, 45, Offer, "Perfume", ""},
    PictureSpec{"gifts", "Image23", 208, 280, 100, 45, Offer, "Wine gifts", ""},

    PictureSpec{"computer", "Image1", 160, 40, 206, 34, Title, "Computer", ""},
    PictureSpec{"computer", "Image2", 424, 16, 98, 43, Quit, kQuit, ""},
    PictureSpec{"computer", "Image3", 425, 59, 98, 43, GoTo, kBack, ""},
    PictureSpec{"computer", "Image4", 8, 128, 98, 43, Offer, "Dell systems", ""},
    PictureSpec{"computer", "Image5", 174, 74, 178, 31, Offer, "Earn from your website", ""},
    PictureSpec{"computer", "Image6", 105, 128, 98, 43, Offer, "Find it here", ""},
    PictureSpec{"computer", "Image7", 202, 128, 98, 43, Offer, "Health books", ""},
    PictureSpec{"computer", "Image8", 299, 128, 98, 43, Offer, "Hotwire", ""},
    PictureSpec{"computer", "Image9", 396, 128, 98, 43, Offer, "Try this link", ""},
    PictureSpec{"computer", "Image10", 32, 171, 98, 43, Offer, "Hardware", ""},
    PictureSpec{"computer", "Image11", 129, 171, 98, 43, Offer, "5 cent calls", ""},
    PictureSpec{"computer", "Image12", 226, 171, 98, 43, Offer, "Discounts", ""},
    PictureSpec{"computer", "Image13", 323, 171, 98, 43, Offer, "Western Union", ""},
};

}  // namespace

// Returns a view of the array, not a copy, with the store page first and the category pages after
// it. The array has static storage, so a caller may keep the span or a reference to one of its
// elements.
std::span<const PageSpec> Pages() { return kPages; }

// Returns the rows page by page, in the order in which they are written above. The order matters
// where areas overlap. On the store page Image1 reaches down to 16 + 115 = 131 while Image2 starts
// at 129, so they share two pixel rows, and drawing in this order leaves Image2 on top. Sorting
// the rows, or adding one in the middle, can change what covers what.
std::span<const PictureSpec> Pictures() { return kPictures; }

// Finds the page by comparing its folder name with the name in the row, so a row with "book" gives
// the page of 458 by 339. The result refers to the element of the array itself and never to a
// temporary. There is no empty result to test for: a name without a page ends in the exception.
const PageSpec& PageOf(const PictureSpec& picture) {
  for (const PageSpec& page : kPages) {
    // The comparison is exact, including case: "Book" would not find "book". The folder names
    // differ from each other, so the first match is the only one.
    if (page.folder == picture.page) return page;
  }
  // Both names are written into this source, so a mismatch is a mistake in the tables and not in
  // any input, hence a logic_error. The rows above all name an existing page; a row added for a
  // new page before the page itself has its row would end here.
  throw std::logic_error("picture " + std::string(picture.area) + " names an unknown page " +
                         std::string(picture.page));
}

// The page has to be part of the path because the area names start again on each page: Image1
// exists seven times. Page "book" and area "Image3" give "pictures/book/Image3.jpg", which is
// relative, so the caller puts the assets folder in front. Renaming a folder or an area in the
// tables moves the file as well.
std::string PicturePath(const PictureSpec& picture) {
  return "pictures/" + std::string(picture.page) + "/" + std::string(picture.area) + ".jpg";
}

}  // namespace artwork
