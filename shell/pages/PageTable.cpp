/*
 * Holds the seven pages of the shop as constant tables and answers lookups on them. Small builder
 * functions turn each area into a row, the rows form one array per page, and kPages ties each
 * array to the page's names, form path and global pointer. Callers reach the rows through
 * PageDefinitions or FindPageDefinition and get an area's handler name from HandlerName. A GoTo
 * target is plain text that has to match a page name in kPages, and the compiler does not check
 * that.
 */
#include "shell/pages/PageTable.h"

#include <algorithm>

#include "platform/rtl/Text.h"

namespace shell {

// These pointers have static storage, so their addresses are constant expressions and kPages can
// hold them before a page exists. Code that reaches a page through its row has to expect null
// until the page is created.
TShoppingPage* Store = nullptr;
TShoppingPage* Book = nullptr;
TShoppingPage* Home = nullptr;
TShoppingPage* games = nullptr;
TShoppingPage* Office = nullptr;
TShoppingPage* Gifts = nullptr;
TShoppingPage* Computer = nullptr;

namespace {

// Shared by the link to Store on the other six pages, so that its wording stays the same.
constexpr std::string_view kBack = "Back to store";

constexpr PageArea Picture(std::string_view name, std::string_view label) {
  return {name, AreaAction::Picture, {}, label};
}
// All three parameters are string views, so swapped arguments still compile. GoTo("Image2",
// "Book", "Books") gives the name Image2, the target Book and the label Books.
constexpr PageArea GoTo(std::string_view name, std::string_view target, std::string_view label) {
  return {name, AreaAction::GoTo, target, label};
}
constexpr PageArea Quit(std::string_view name) { return {name, AreaAction::Quit, {}, "Quit"}; }
constexpr PageArea NotBuilt(std::string_view name, std::string_view label) {
  return {name, AreaAction::NotBuilt, {}, label};
}
// The target stays empty: the row holds no web address, which is looked up in the link table
// instead.
constexpr PageArea Link(std::string_view name, std::string_view label) {
  return {name, AreaAction::WebLink, {}, label};
}

constexpr PageArea kStoreAreas[] = {
    Picture("Image1", "Velmora Shopping Centre"),
    GoTo("Image2", "Book", "Books"),
    GoTo("Image3", "games", "Games"),
    GoTo("Image4", "Home", "Home"),
    GoTo("Image5", "Office", "Office"),
    GoTo("Image6", "Computer", "Computer"),
    GoTo("Image7", "Gifts", "Gifts"),
    NotBuilt("Image8", "Music"),
    NotBuilt("Image9", "Travel"),
    NotBuilt("Image10", "Sports"),
    NotBuilt("Image11", "Fashion"),
    NotBuilt("Image12", "Garden"),
    NotBuilt("Image13", "Toys"),
    Quit("Image14"),
    Link("Image15", "Work from home"),
};

// Area names are unique only within a page: Image1 is the way back here, the picture on Store and
// a web link on Gifts. Finding an area therefore takes the page as well as the area name.
constexpr PageArea kBookAreas[] = {
    GoTo("Image1", "Store", kBack),     Quit("Image2"),
    Picture("Image3", "Books"),         Link("Image4", "Work from home"),
    Link("Image5", "Bestsellers"),      Link("Image6", "Textbooks"),
    Link("Image7", "Children's books"), Link("Image8", "Cookbooks"),
    Link("Image9", "Audiobooks"),       Link("Image10", "Magazines"),
    Link("Image11", "Comics"),          Link("Image12", "Used books"),
    Link("Image13", "Travel guides"),   Link("Image14", "Bargain books"),
    Link("Image15", "Book club"),       Link("Image16", "E-books"),
    Link("Image17", "Bookstore"),       Link("Image18", "Rare books"),
};

constexpr PageArea kHomeAreas[] = {
    Picture("Image1", "Home"),        Link("Image2", "Furniture"),
    GoTo("Image3", "Store", kBack),   Quit("Image4"),
    Link("Image5", "Work from home"), Link("Image6", "Kitchen"),
    Link("Image7", "Bedding"),        Link("Image8", "Lighting"),
    Link("Image9", "Home decor"),     Link("Image10", "Bath"),
    Link("Image11", "Appliances"),    Link("Image12", "Garden"),
    Link("Image13", "Storage"),       Link("Image14", "Rugs"),
};

constexpr PageArea kGamesAreas[] = {
    Picture("Image1", "Games"),      Link("Image2", "Video games"),    Quit("Image3"),
    GoTo("Image4", "Store", kBack),  Link("Image5", "Work from home"), Link("Image6", "PC games"),
    Link("Image7", "Board games"),   Link("Image8", "Consoles"),       Link("Image9", "Puzzles"),
    Link("Image10", "Online games"),
};

constexpr PageArea kOfficeAreas[] = {
    Picture("Image1", "Office"),    Quit("Image2"),
    GoTo("Image3", "Store", kBack), Link("Image4", "Price cuts"),
    Link("Image5", "Batteries"),    Link("Image6", "Low-cost tech"),
    Link("Image7", "Golf"),         Link("Image8", "Office supplies"),
    Link("Image9", "Fragrance"),    Link("Image10", "Work from home"),
    Link("Image11", "Debt help"),   Link("Image12", "Cool site"),
    Link("Image13", "Yak Pak"),     Link("Image14", "Furniture"),
    Link("Image15", "Marketplace"), Link("Image16", "Low-cost calls"),
};

constexpr PageArea kGiftsAreas[] = {
    Link("Image1", "Flowers"),
    Picture("Image2", "Gifts"),
    Link("Image3", "Work from home"),
    GoTo("Image4", "Store", kBack),
    Quit("Image5"),
    Link("Image6", "Wine"),
    Link("Image7", "Spencer Gifts"),
    Link("Image8", "Flower shop"),
    Link("Image9", "Office needs"),
    Link("Image10", "Jewelry"),
    Link("Image11", "Cheap gifts"),
    Link("Image12", "T-shirts"),
    Link("Image13", "Flower delivery"),
    Link("Image14", "Jewelry online"),
    Link("Image15", "Gourmet"),
    Link("Image16", "Merlite jewels"),
    Link("Image17", "For your love"),
    Link("Image18", "World jewels"),
    Link("Image19", "Orchids"),
    Link("Image20", "Premium wines"),
    Link("Image21", "Cakes"),
    Link("Image22", "Perfume"),
    Link("Image23", "Wine gifts"),
};

constexpr PageArea kComputerAreas[] = {
    Picture("Image1", "Computer"),
    Quit("Image2"),
    GoTo("Image3", "Store", kBack),
    Link("Image4", "Dell systems"),
    Link("Image5", "Earn from your website"),
    Link("Image6", "Find it here"),
    Link("Image7", "Health books"),
    Link("Image8", "Hotwire"),
    Link("Image9", "Try this link"),
    Link("Image10", "Hardware"),
    Link("Image11", "5 cent calls"),
    Link("Image12", "Discounts"),
    Link("Image13", "Western Union"),
};

// The last column turns each array into a span that takes its length from the array, so a new area
// needs no count changed here.
constexpr PageDefinition kPages[] = {
    {"Store", "TStore", "forms/store1.dfm", &Store, kStoreAreas},
    {"Book", "TBook", "forms/book1.dfm", &Book, kBookAreas},
    {"Home", "THome", "forms/home1.dfm", &Home, kHomeAreas},
    {"games", "Tgames", "forms/games1.dfm", &games, kGamesAreas},
    {"Office", "TOffice", "forms/office1.dfm", &Office, kOfficeAreas},
    {"Gifts", "TGifts", "forms/gifts1.dfm", &Gifts, kGiftsAreas},
    {"Computer", "TComputer", "forms/computer1.dfm", &Computer, kComputerAreas},
};
// Adding or removing a page without changing kPageCount stops the build here.
static_assert(std::size(kPages) == kPageCount);

}  // namespace

std::span<const PageDefinition> PageDefinitions() { return kPages; }

const PageDefinition* FindPageDefinition(std::string_view name) {
  // The comparison ignores case, so "GAMES" finds the row named games. If two names differed only
  // in case, the earlier row would win.
  const auto page =
      std::ranges::find_if(kPages, [&](const PageDefinition& p) { return rtl::SameText(p.name, name); });
  // The result points into kPages, which lives as long as the program, so the caller has nothing
  // to free.
  return page == std::end(kPages) ? nullptr : &*page;
}

// The name is copied into a string first because a string_view cannot be joined to a literal with
// +. The action is not looked at, so a Picture area gets a name too, such as Image1Click on Store,
// though it has no handler.
std::string HandlerName(const PageArea& area) { return std::string(area.name) + "Click"; }

}  // namespace shell
