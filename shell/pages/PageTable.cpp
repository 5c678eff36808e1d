#include "shell/pages/PageTable.h"

#include <algorithm>

#include "platform/rtl/Text.h"

namespace shell {

TShoppingPage* Store = nullptr;
TShoppingPage* Book = nullptr;
TShoppingPage* Home = nullptr;
TShoppingPage* games = nullptr;
TShoppingPage* Office = nullptr;
TShoppingPage* Gifts = nullptr;
TShoppingPage* Computer = nullptr;

namespace {

constexpr PageArea Picture(std::string_view Name) { return {Name, AreaAction::Picture}; }
constexpr PageArea GoTo(std::string_view Name, std::string_view Target) {
  return {Name, AreaAction::GoTo, Target};
}
constexpr PageArea Quit(std::string_view Name) { return {Name, AreaAction::Quit}; }
constexpr PageArea NotBuilt(std::string_view Name) { return {Name, AreaAction::NotBuilt}; }
constexpr PageArea Link(std::string_view Name) { return {Name, AreaAction::WebLink}; }

constexpr PageArea kStoreAreas[] = {
    Picture("Image1"),       GoTo("Image2", "Book"),   GoTo("Image3", "games"),
    GoTo("Image4", "Home"),  GoTo("Image5", "Office"), GoTo("Image6", "Computer"),
    GoTo("Image7", "Gifts"), NotBuilt("Image8"),       NotBuilt("Image9"),
    NotBuilt("Image10"),     NotBuilt("Image11"),      NotBuilt("Image12"),
    NotBuilt("Image13"),     Quit("Image14"),          Link("Image15"),
};

constexpr PageArea kBookAreas[] = {
    GoTo("Image1", "Store"), Quit("Image2"),  Picture("Image3"), Link("Image4"),  Link("Image5"),
    Link("Image6"),          Link("Image7"),  Link("Image8"),    Link("Image9"),  Link("Image10"),
    Link("Image11"),         Link("Image12"), Link("Image13"),   Link("Image14"), Link("Image15"),
    Link("Image16"),         Link("Image17"), Link("Image18"),
};

constexpr PageArea kHomeAreas[] = {
    Picture("Image1"), Link("Image2"),  GoTo("Image3", "Store"), Quit("Image4"),  Link("Image5"),
    Link("Image6"),    Link("Image7"),  Link("Image8"),          Link("Image9"),  Link("Image10"),
    Link("Image11"),   Link("Image12"), Link("Image13"),         Link("Image14"),
};

constexpr PageArea kGamesAreas[] = {
    Picture("Image1"), Link("Image2"), Quit("Image3"), GoTo("Image4", "Store"), Link("Image5"),
    Link("Image6"),    Link("Image7"), Link("Image8"), Link("Image9"),          Link("Image10"),
};

constexpr PageArea kOfficeAreas[] = {
    Picture("Image1"), Quit("Image2"),  GoTo("Image3", "Store"), Link("Image4"),
    Link("Image5"),    Link("Image6"),  Link("Image7"),          Link("Image8"),
    Link("Image9"),    Link("Image10"), Link("Image11"),         Link("Image12"),
    Link("Image13"),   Link("Image14"), Link("Image15"),         Link("Image16"),
};

constexpr PageArea kGiftsAreas[] = {
    Link("Image1"),  Picture("Image2"), Link("Image3"),  GoTo("Image4", "Store"), Quit("Image5"),
    Link("Image6"),  Link("Image7"),    Link("Image8"),  Link("Image9"),          Link("Image10"),
    Link("Image11"), Link("Image12"),   Link("Image13"), Link("Image14"),         Link("Image15"),
    Link("Image16"), Link("Image17"),   Link("Image18"), Link("Image19"),         Link("Image20"),
    Link("Image21"), Link("Image22"),   Link("Image23"),
};

constexpr PageArea kComputerAreas[] = {
    Picture("Image1"), Quit("Image2"),  GoTo("Image3", "Store"), Link("Image4"), Link("Image5"),
    Link("Image6"),    Link("Image7"),  Link("Image8"),          Link("Image9"), Link("Image10"),
    Link("Image11"),   Link("Image12"), Link("Image13"),
};

constexpr PageDefinition kPages[] = {
    {"Store", "TStore", "forms/store1.dfm", &Store, kStoreAreas},
    {"Book", "TBook", "forms/book1.dfm", &Book, kBookAreas},
    {"Home", "THome", "forms/home1.dfm", &Home, kHomeAreas},
    {"games", "Tgames", "forms/games1.dfm", &games, kGamesAreas},
    {"Office", "TOffice", "forms/office1.dfm", &Office, kOfficeAreas},
    {"Gifts", "TGifts", "forms/gifts1.dfm", &Gifts, kGiftsAreas},
    {"Computer", "TComputer", "forms/computer1.dfm", &Computer, kComputerAreas},
};
static_assert(std::size(kPages) == kPageCount);

}  // namespace

std::span<const PageDefinition> PageDefinitions() { return kPages; }

const PageDefinition* FindPageDefinition(std::string_view Name) {
  const auto page =
      std::ranges::find_if(kPages, [&](const PageDefinition& p) { return rtl::SameText(p.Name, Name); });
  return page == std::end(kPages) ? nullptr : &*page;
}

std::string HandlerName(const PageArea& Area) { return std::string(Area.Name) + "Click"; }

}  // namespace shell
