/*
 * Holds the expected look and behaviour of the seven pages as constant data, which the tests
 * compare with the running program. One table gives each page's window, skin and areas, the other
 * what a click on each clickable area does; the page name joins them, and area names are unique
 * within a page alone. Lookups go by exact page name and return references into static arrays, so
 * callers may keep them. An area added, renamed or made clickable has to be changed in both
 * tables.
 */
#include "tests/shell/PageTables.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace shell_test {
namespace {

// Columns are name, left, top, width, height, picture width, picture height, pointer and hint,
// with positions relative to the page. Row order is the stacking order, and where two areas
// overlap the later row takes the click: Image2 ends at y = 129 + 49 = 178 and Image4 begins at
// 174, so the shared rows belong to Image4.
constexpr AreaRow kStoreAreas[] = {
    {"Image1", 197, 16, 361, 113, 362, 115, Plain, ""},
    {"Image2", 112, 129, 265, 49, 261, 46, Hand, ""},
    {"Image3", 109, 220, 268, 49, 261, 46, Hand, ""},
    {"Image4", 115, 174, 267, 49, 261, 46, Hand, ""},
    {"Image5", 112, 264, 265, 49, 261, 46, Hand, ""},
    {"Image6", 112, 356, 265, 49, 261, 46, Hand, ""},
    {"Image7", 112, 310, 263, 49, 261, 46, Hand, ""},
    {"Image8", 372, 129, 265, 49, 261, 46, Hand, ""},
    {"Image9", 375, 174, 265, 49, 261, 46, Hand, ""},
    {"Image10", 368, 220, 265, 49, 261, 46, Hand, ""},
    {"Image11", 372, 266, 265, 49, 261, 46, Hand, ""},
    {"Image12", 374, 312, 265, 49, 261, 46, Hand, ""},
    {"Image13", 372, 358, 265, 59, 261, 46, Hand, ""},
    {"Image14", 558, 63, 73, 37, 70, 35, Hand, ""},
    {"Image15", 17, 65, 180, 65, 181, 64, Hand, "Earn $400-$1000 working at home / week"},
};

// The first row is clickable and the title comes third, so tests must not take the first area for
// the title. Image1 reaches down to y = 102 and Image2 starts at 96; the six shared rows belong to
// Image2, which quits, and not to Image1, which goes back.
constexpr AreaRow kBookAreas[] = {
    {"Image1", 368, 53, 73, 49, 68, 43, Hand, ""},    {"Image2", 368, 96, 73, 49, 68, 43, Hand, ""},
    {"Image3", 120, 64, 201, 49, 194, 41, Plain, ""}, {"Image4", 72, 112, 97, 49, 93, 43, Hand, ""},
    {"Image5", 72, 155, 97, 46, 93, 43, Hand, ""},    {"Image6", 72, 198, 97, 49, 93, 43, Hand, ""},
    {"Image7", 72, 240, 97, 49, 93, 43, Hand, ""},    {"Image8", 72, 283, 97, 49, 93, 43, Hand, ""},
    {"Image9", 164, 112, 93, 49, 93, 43, Hand, ""},   {"Image10", 164, 155, 97, 49, 93, 43, Hand, ""},
    {"Image11", 164, 198, 93, 49, 93, 43, Hand, ""},  {"Image12", 164, 241, 93, 48, 93, 43, Hand, ""},
    {"Image13", 164, 284, 97, 49, 93, 43, Hand, ""},  {"Image14", 256, 112, 105, 49, 93, 43, Hand, ""},
    {"Image15", 256, 155, 97, 49, 93, 43, Hand, ""},  {"Image16", 256, 198, 97, 49, 93, 43, Hand, ""},
    {"Image17", 256, 241, 97, 49, 93, 43, Hand, ""},  {"Image18", 256, 284, 97, 49, 93, 43, Hand, ""},
};

// Neighbours overlap sideways too: Image6 ends at x = 174 + 105 = 279 and Image7 begins at 264, so
// those 15 columns belong to Image7.
constexpr AreaRow kHomeAreas[] = {
    {"Image1", 176, 56, 169, 41, 165, 34, Plain, ""}, {"Image2", 64, 144, 113, 49, 110, 44, Hand, ""},
    {"Image3", 416, 48, 105, 49, 93, 43, Hand, ""},   {"Image4", 416, 91, 105, 46, 93, 43, Hand, ""},
    {"Image5", 184, 90, 153, 33, 153, 28, Hand, ""},  {"Image6", 174, 144, 105, 49, 93, 43, Hand, ""},
    {"Image7", 264, 144, 105, 49, 98, 43, Hand, ""},  {"Image8", 360, 144, 105, 49, 98, 43, Hand, ""},
    {"Image9", 456, 144, 97, 49, 98, 43, Hand, ""},   {"Image10", 71, 188, 105, 49, 98, 43, Hand, ""},
    {"Image11", 168, 187, 105, 49, 98, 43, Hand, ""}, {"Image12", 265, 187, 105, 49, 98, 43, Hand, ""},
    {"Image13", 362, 187, 105, 49, 98, 43, Hand, ""}, {"Image14", 459, 187, 105, 54, 98, 43, Hand, ""},
};

// Row order is not top to bottom here: Image4 at y = 43 lies above Image3 at 88. Image4 reaches
// down to 92 and is the later row, so it takes the four shared rows.
constexpr AreaRow kGamesAreas[] = {
    {"Image1", 144, 72, 137, 33, 132, 30, Plain, ""}, {"Image2", 104, 160, 105, 49, 100, 45, Hand, ""},
    {"Image3", 416, 88, 105, 49, 100, 45, Hand, ""},  {"Image4", 416, 43, 105, 49, 100, 45, Hand, ""},
    {"Image5", 132, 102, 161, 33, 155, 30, Hand, ""}, {"Image6", 203, 160, 105, 49, 100, 45, Hand, ""},
    {"Image7", 302, 160, 105, 49, 100, 45, Hand, ""}, {"Image8", 401, 160, 105, 49, 100, 45, Hand, ""},
    {"Image9", 183, 205, 105, 49, 100, 45, Hand, ""}, {"Image10", 282, 205, 105, 49, 100, 45, Hand, ""},
};

// Hints are compared character for character, so spelling and the blank at the end of the last one
// count. Image2 and Image3 are clickable without a hint, and an empty hint also means that hints
// are expected to be off for that area.
constexpr AreaRow kOfficeAreas[] = {
    {"Image1", 144, 24, 177, 41, 168, 36, Plain, ""},
    {"Image2", 400, 64, 105, 49, 100, 45, Hand, ""},
    {"Image3", 400, 109, 105, 49, 100, 45, Hand, ""},
    {"Image4", 80, 136, 105, 49, 100, 45, Hand, "Find here a price cut"},
    {"Image5", 179, 136, 105, 49, 100, 45, Hand, "Cheap battery for office"},
    {"Image6", 278, 136, 105, 49, 100, 45, Hand, "Get a sophisthicate technology with a low price"},
    {"Image7", 96, 180, 105, 49, 100, 45, Hand, "Find a golf tools here"},
    {"Image8", 195, 181, 105, 49, 100, 45, Hand, "Find an office product here"},
    {"Image9", 294, 181, 105, 49, 100, 45, Hand, "Fragrance for your office"},
    {"Image10", 179, 59, 105, 49, 100, 45, Hand, "Earning money at comfort home"},
    {"Image11", 108, 225, 105, 49, 100, 45, Hand, "Help you solving your debt"},
    {"Image12", 207, 226, 104, 49, 100, 45, Hand, "Check this cool site out"},
    {"Image13", 306, 226, 105, 49, 100, 45, Hand, "Yak Pak Site"},
    {"Image14", 125, 270, 105, 49, 100, 45, Hand, "Best furniture in web"},
    {"Image15", 224, 271, 105, 49, 100, 45, Hand, "Market place in the web"},
    {"Image16", 323, 271, 105, 49, 100, 45, Hand, "Great low cost calling with Net2Phone! "},
};

// The title is the second row and the first is a link, as the keyboard test's check of each page's
// first area relies on having clickable ones too.
constexpr AreaRow kGiftsAreas[] = {
    {"Image1", 16, 128, 129, 33, 126, 31, Hand, "Buy a flower here"},
    {"Image2", 104, 40, 145, 41, 136, 38, Plain, ""},
    {"Image3", 239, 45, 129, 33, 126, 31, Hand, "Earn $400 to $1000 per week working from home"},
    {"Image4", 392, 56, 129, 33, 126, 31, Hand, "Back to store"},
    {"Image5", 392, 87, 129, 33, 126, 31, Hand, "Exit this shopping centre"},
    {"Image6", 141, 128, 129, 33, 126, 31, Hand, "Looking for a wine here's the place"},
    {"Image7", 266, 128, 129, 33, 126, 31, Hand, "Spencer Gifts will give you the best quality"},
    {"Image8", 391, 128, 129, 33, 126, 31, Hand, "Buy a flower here"},
    {"Image9", 16, 159, 129, 33, 126, 31, Hand, "Any office needs, find 'em here"},
    {"Image10", 141, 159, 129, 33, 126, 31, Hand, "Buy Jewelry here"},
    {"Image11", 266, 159, 129, 33, 126, 31, Hand, "Chep gifts here"},
    {"Image12", 391, 159, 129, 33, 126, 31, Hand, "Find an excelent t-shirts here"},
    {"Image13", 8, 190, 105, 49, 100, 45, Hand, "Looking for a flower click here..."},
    {"Image14", 107, 191, 105, 49, 100, 45, Hand, "Buy a jewelry on the web here..."},
    {"Image15", 206, 192, 105, 49, 100, 45, Hand, "Looking for a gourmet click here..."},
    {"Image16", 305, 192, 105, 49, 100, 45, Hand, "Merlite providing the best jewel"},
    {"Image17", 404, 192, 105, 49, 100, 45, Hand, "Gift for your lover click here..."},
    {"Image18", 9, 235, 105, 49, 100, 45, Hand, "Jewel from all of the world click here..."},
    {"Image19", 108, 235, 105, 49, 100, 45, Hand, "Find an orchid here..."},
    {"Image20", 207, 236, 105, 49, 100, 45, Hand, "Click here for selection of 5,000 premium wines."},
    {"Image21", 306, 237, 105, 49, 100, 45, Hand, "Send a cake for somebody far away..."},
    {"Image22", 405, 237, 105, 49, 100, 45, Hand, "Buy a perfume, click here...."},
    {"Image23", 208, 280, 105, 49, 100, 45, Hand, "Helping you sending wines..."},
};

// The hints of Image11 and Image13 hold a carriage return and a newline, as the component stores
// them; the tooltip tests expect the newline alone. The two literals of Image7 join into one hint
// without a break.
constexpr AreaRow kComputerAreas[] = {
    {"Image1", 160, 40, 209, 41, 206, 34, Plain, ""},
    {"Image2", 424, 16, 105, 49, 98, 43, Hand, "Quit shopping"},
    {"Image3", 425, 59, 105, 49, 98, 43, Hand, "Back to main menu"},
    {"Image4", 8, 128, 105, 49, 98, 43, Hand, "Dell Computer System..."},
    {"Image5", 174, 74, 177, 33, 178, 31, Hand, "Earn money from your website"},
    {"Image6", 105, 128, 105, 49, 98, 43, Hand, "Find your need here..."},
    {"Image7", 202, 128, 105, 49, 98, 43, Hand,
     "the finest in home, health, and gardening books like our two new classics - Kitchen Counter Cures and "
     "Oddball Ointments."},
    {"Image8", 299, 128, 105, 49, 98, 43, Hand, "Hotwire online Now!"},
    {"Image9", 396, 128, 105, 49, 98, 43, Hand, "Try this link...."},
    {"Image10", 32, 171, 105, 49, 98, 43, Hand, "Brook Brothers hardware..."},
    {"Image11", 129, 171, 105, 49, 98, 43, Hand,
     "Keep in touch with family and friends\r\nfor 5 cents per minute"},
    {"Image12", 226, 171, 105, 49, 98, 43, Hand, "Save 10% on every order at www.example-discounts.com"},
    {"Image13", 323, 171, 105, 49, 98, 43, Hand,
     "Western Union Money Transfer(R) transactions\r\nWestern Union Telegram(sm) messages"},
};

// Columns are name, class name, caption, left, top, width, height, skin hint, whether the skin
// shows hints, and areas. The order is that in which the application creates the pages, and tests
// rely on it: they index it beside the page pointers and skip Store as the first row. Note the
// small g in games and Tgames, which exact comparison needs.
constexpr PageRow kPages[] = {
    {"Store", "TStore", "Shopping Centre", 47, 64, 745, 424, "Office product section", true, kStoreAreas},
    {"Book", "TBook", "Books", 141, 121, 458, 339, "", false, kBookAreas},
    {"Home", "THome", "Home", 141, 106, 587, 351, "", false, kHomeAreas},
    {"games", "Tgames", "Games", 141, 110, 536, 351, "", false, kGamesAreas},
    {"Office", "TOffice", "Office", 141, 109, 536, 351, "Reliable office product", false, kOfficeAreas},
    {"Gifts", "TGifts", "Gifts", 141, 112, 536, 348, "", true, kGiftsAreas},
    {"Computer", "TComputer", "Computer", 141, 115, 536, 348, "", false, kComputerAreas},
};

// Each pair is an area and the page it opens. The navigation test walks these in order, and the
// targets must be names that the page table knows, or the lookup throws.
constexpr GoTo kStoreGoTos[] = {{"Image2", "Book"},   {"Image3", "games"},    {"Image4", "Home"},
                                {"Image5", "Office"}, {"Image6", "Computer"}, {"Image7", "Gifts"}};
// Every page but Store has exactly one way out to another page, and it leads to Store. The
// navigation test asserts that count before it reads the entry. The area differs from page to
// page: Image1 here, Image3 on Home, Image4 on games.
constexpr GoTo kBookGoTos[] = {{"Image1", "Store"}};
constexpr GoTo kHomeGoTos[] = {{"Image3", "Store"}};
constexpr GoTo kGamesGoTos[] = {{"Image4", "Store"}};
constexpr GoTo kOfficeGoTos[] = {{"Image3", "Store"}};
constexpr GoTo kGiftsGoTos[] = {{"Image4", "Store"}};
constexpr GoTo kComputerGoTos[] = {{"Image3", "Store"}};

// The right-hand column of Store: these areas open a message box and leave the page as it is. No
// other page has such areas.
constexpr std::string_view kStoreNotices[] = {"Image8", "Image9", "Image10", "Image11", "Image12", "Image13"};

// Together with the title, the page changes, the quit area and the notices, the links account for
// each area of a page once. For Store that is 1 + 6 + 1 + 6 + 1 = 15, the number of its area rows.
constexpr std::string_view kStoreLinks[] = {"Image15"};
// Book has no notices, so the sum is one title, one way back, one quit area and these 15 links,
// which makes 18.
constexpr std::string_view kBookLinks[] = {"Image4",  "Image5",  "Image6",  "Image7",  "Image8",
                                           "Image9",  "Image10", "Image11", "Image12", "Image13",
                                           "Image14", "Image15", "Image16", "Image17", "Image18"};
constexpr std::string_view kHomeLinks[] = {"Image2",  "Image5",  "Image6",  "Image7",  "Image8", "Image9",
                                           "Image10", "Image11", "Image12", "Image13", "Image14"};
constexpr std::string_view kGamesLinks[] = {"Image2", "Image5", "Image6", "Image7",
                                            "Image8", "Image9", "Image10"};
constexpr std::string_view kOfficeLinks[] = {"Image4",  "Image5",  "Image6",  "Image7",  "Image8",
                                             "Image9",  "Image10", "Image11", "Image12", "Image13",
                                             "Image14", "Image15", "Image16"};
// Image2, the title, and Image4 and Image5, back and quit, are left out; 20 of the 23 areas
// remain.
constexpr std::string_view kGiftsLinks[] = {"Image1",  "Image3",  "Image6",  "Image7",  "Image8",
                                            "Image9",  "Image10", "Image11", "Image12", "Image13",
                                            "Image14", "Image15", "Image16", "Image17", "Image18",
                                            "Image19", "Image20", "Image21", "Image22", "Image23"};
constexpr std::string_view kComputerLinks[] = {"Image4", "Image5",  "Image6",  "Image7",  "Image8",
                                               "Image9", "Image10", "Image11", "Image12", "Image13"};

// Columns are page, page changes, the area that quits, notices and links. Each page has one quit
// area, at a different place: Image14 on Store, Image5 on Gifts. Empty braces give an empty span,
// so loops over the notices of those pages simply do nothing.
constexpr ActionRow kActions[] = {
    {"Store", kStoreGoTos, "Image14", kStoreNotices, kStoreLinks},
    {"Book", kBookGoTos, "Image2", {}, kBookLinks},
    {"Home", kHomeGoTos, "Image4", {}, kHomeLinks},
    {"games", kGamesGoTos, "Image3", {}, kGamesLinks},
    {"Office", kOfficeGoTos, "Image2", {}, kOfficeLinks},
    {"Gifts", kGiftsGoTos, "Image5", {}, kGiftsLinks},
    {"Computer", kComputerGoTos, "Image2", {}, kComputerLinks},
};

// Serves both tables: key is a pointer to the member that holds the page name, name in one row
// type and page in the other. The returned reference points into the array behind the span and not
// into the span, so it outlives the temporary span that the callers pass.
template <typename Row>
const Row& Find(std::span<const Row> rows, std::string_view name, std::string_view Row::*key) {
  // The member pointer acts as the projection, so each row is compared by that one field. Case
  // counts: Games is not found where games is, unlike in the program's own lookup of area names.
  const auto row = std::ranges::find(rows, name, key);
  // Throwing stops a test with a mistyped page name at once and names it, where reading through
  // the end iterator would be undefined behaviour. The name is copied into a string because a
  // string view cannot be appended to a literal.
  if (row == rows.end()) throw std::out_of_range("no page " + std::string(name));
  return *row;
}

}  // namespace

// The span refers to the constant array and copies no rows, so it stays valid for the whole run.
std::span<const PageRow> Pages() { return kPages; }
const PageRow& PageTable(std::string_view name) { return Find(Pages(), name, &PageRow::name); }
std::span<const ActionRow> Actions() { return kActions; }
// Searches by the same page name as PageTable, so a test can go from a page's row to its actions
// and back.
const ActionRow& ActionsOf(std::string_view page) { return Find(Actions(), page, &ActionRow::page); }

}  // namespace shell_test
