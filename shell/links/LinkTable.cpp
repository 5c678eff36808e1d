/*
 * Finds which web offer belongs to a clickable area of a page, by searching a constant table built
 * into the program. LinkLauncher::OpenAreaLink passes a page and an area name to FindLink, hands
 * the row it gets to BuildAddress together with the settings, and turns a null result into an
 * rtl::ERangeError. LinkTable gives the same rows as a whole. The rows never change and live as
 * long as the program, so a row pointer or span can be kept, and no call has to come before
 * another.
 */
#include "shell/links/LinkTable.h"

#include <algorithm>

#include "platform/rtl/Text.h"

namespace links {
namespace {

// The page and area together are the key: "Image5" is offer 38994 on Book but 7097 on Home. A
// second row with the same pair would never be found, because the search stops at the first match.
// Path and type are written out in each row since they don't follow from the offer:
// "6796.10000001" has a dot and still uses Stat, and Click rows occur with type 3 and with type 4.
// Five of the seven fields are string views, so two swapped values still compile. Three rows stand
// apart: Book Image17 (Bookseller), games Image2 (empty subId) and Office Image12 (SubIdThenType).
constexpr LinkRow kLinks[] = {
    {"Store", "Image15", LinkPath::Stat, "7097", "3", "0", QueryOrder::TypeThenSubId},
    {"Book", "Image4", LinkPath::Stat, "7097", "3", "0", QueryOrder::TypeThenSubId},
    {"Book", "Image5", LinkPath::Stat, "38994", "3", "0", QueryOrder::TypeThenSubId},
    {"Book", "Image6", LinkPath::Stat, "36849", "3", "0", QueryOrder::TypeThenSubId},
    {"Book", "Image7", LinkPath::Stat, "24556", "3", "0", QueryOrder::TypeThenSubId},
    {"Book", "Image8", LinkPath::Stat, "39828", "3", "0", QueryOrder::TypeThenSubId},
    {"Book", "Image9", LinkPath::Stat, "15926", "3", "0", QueryOrder::TypeThenSubId},
    {"Book", "Image10", LinkPath::Stat, "38286", "3", "0", QueryOrder::TypeThenSubId},
    {"Book", "Image11", LinkPath::Stat, "18948", "3", "0", QueryOrder::TypeThenSubId},
    {"Book", "Image12", LinkPath::Stat, "13936", "3", "0", QueryOrder::TypeThenSubId},
    {"Book", "Image13", LinkPath::Stat, "20738", "3", "0", QueryOrder::TypeThenSubId},
    {"Book", "Image14", LinkPath::Click, "38028.10000051", "4", "0", QueryOrder::TypeThenSubId},
    {"Book", "Image15", LinkPath::Stat, "16948", "3", "0", QueryOrder::TypeThenSubId},
    {"Book", "Image16", LinkPath::Stat, "42563", "3", "0", QueryOrder::TypeThenSubId},
    {"Book", "Image17", LinkPath::Bookseller, "", "", "", QueryOrder::TypeThenSubId},
    {"Book", "Image18", LinkPath::Stat, "41948", "3", "0", QueryOrder::TypeThenSubId},
    {"Home", "Image2", LinkPath::Click, "27708.10000011", "4", "0", QueryOrder::TypeThenSubId},
    {"Home", "Image5", LinkPath::Stat, "7097", "3", "0", QueryOrder::TypeThenSubId},
    {"Home", "Image6", LinkPath::Stat, "41057", "3", "0", QueryOrder::TypeThenSubId},
    {"Home", "Image7", LinkPath::Stat, "42206", "3", "0", QueryOrder::TypeThenSubId},
    {"Home", "Image8", LinkPath::Stat, "21423", "3", "0", QueryOrder::TypeThenSubId},
    {"Home", "Image9", LinkPath::Stat, "42348", "3", "0", QueryOrder::TypeThenSubId},
    {"Home", "Image10", LinkPath::Stat, "36796", "3", "0", QueryOrder::TypeThenSubId},
    {"Home", "Image11", LinkPath::Click, "26018.10000006", "3", "0", QueryOrder::TypeThenSubId},
    {"Home", "Image12", LinkPath::Stat, "9114", "3", "0", QueryOrder::TypeThenSubId},
    {"Home", "Image13", LinkPath::Stat, "19330", "3", "0", QueryOrder::TypeThenSubId},
    {"Home", "Image14", LinkPath::Stat, "32919", "3", "0", QueryOrder::TypeThenSubId},
    {"games", "Image2", LinkPath::Stat, "22546", "3", "", QueryOrder::TypeThenSubId},
    {"games", "Image5", LinkPath::Stat, "7097", "3", "0", QueryOrder::TypeThenSubId},
    {"games", "Image6", LinkPath::Stat, "24161", "3", "0", QueryOrder::TypeThenSubId},
    {"games", "Image7", LinkPath::Stat, "35700", "3", "0", QueryOrder::TypeThenSubId},
    {"games", "Image8", LinkPath::Stat, "42292", "3", "0", QueryOrder::TypeThenSubId},
    {"games", "Image9", LinkPath::Stat, "24017", "3", "0", QueryOrder::TypeThenSubId},
    {"games", "Image10", LinkPath::Stat, "34214", "3", "0", QueryOrder::TypeThenSubId},
    {"Office", "Image4", LinkPath::Stat, "32144", "3", "0", QueryOrder::TypeThenSubId},
    {"Office", "Image5", LinkPath::Stat, "30423", "3", "0", QueryOrder::TypeThenSubId},
    {"Office", "Image6", LinkPath::Stat, "42625", "3", "0", QueryOrder::TypeThenSubId},
    {"Office", "Image7", LinkPath::Stat, "10631", "3", "0", QueryOrder::TypeThenSubId},
    {"Office", "Image8", LinkPath::Stat, "35971", "3", "0", QueryOrder::TypeThenSubId},
    {"Office", "Image9", LinkPath::Stat, "6349", "3", "0", QueryOrder::TypeThenSubId},
    {"Office", "Image10", LinkPath::Stat, "7097", "3", "0", QueryOrder::TypeThenSubId},
    {"Office", "Image11", LinkPath::Stat, "42873", "3", "0", QueryOrder::TypeThenSubId},
    {"Office", "Image12", LinkPath::Click, "38846.10000195", "4", "0", QueryOrder::SubIdThenType},
    {"Office", "Image13", LinkPath::Stat, "9234", "3", "0", QueryOrder::TypeThenSubId},
    {"Office", "Image14", LinkPath::Stat, "37872", "3", "0", QueryOrder::TypeThenSubId},
    {"Office", "Image15", LinkPath::Stat, "6796.10000001", "3", "0", QueryOrder::TypeThenSubId},
    {"Office", "Image16", LinkPath::Click, "36575.10000006", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image1", LinkPath::Stat, "13308", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image3", LinkPath::Stat, "7097", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image6", LinkPath::Stat, "35492", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image7", LinkPath::Stat, "14365.10000001", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image8", LinkPath::Stat, "6806", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image9", LinkPath::Stat, "27778", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image10", LinkPath::Stat, "16026", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image11", LinkPath::Stat, "9345", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image12", LinkPath::Stat, "21013", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image13", LinkPath::Stat, "35517", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image14", LinkPath::Stat, "23162", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image15", LinkPath::Stat, "37157", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image16", LinkPath::Stat, "9497", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image17", LinkPath::Stat, "19161", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image18", LinkPath::Stat, "42290", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image19", LinkPath::Stat, "36541", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image20", LinkPath::Stat, "28928", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image21", LinkPath::Stat, "12597", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image22", LinkPath::Stat, "21036", "3", "0", QueryOrder::TypeThenSubId},
    {"Gifts", "Image23", LinkPath::Stat, "29302", "3", "0", QueryOrder::TypeThenSubId},
    {"Computer", "Image4", LinkPath::Stat, "29744", "3", "0", QueryOrder::TypeThenSubId},
    {"Computer", "Image5", LinkPath::Stat, "7097", "3", "0", QueryOrder::TypeThenSubId},
    {"Computer", "Image6", LinkPath::Stat, "20457", "3", "0", QueryOrder::TypeThenSubId},
    {"Computer", "Image7", LinkPath::Stat, "37761", "3", "0", QueryOrder::TypeThenSubId},
    {"Computer", "Image8", LinkPath::Stat, "24474", "3", "0", QueryOrder::TypeThenSubId},
    {"Computer", "Image9", LinkPath::Stat, "33885", "3", "0", QueryOrder::TypeThenSubId},
    {"Computer", "Image10", LinkPath::Stat, "42588", "3", "0", QueryOrder::TypeThenSubId},
    {"Computer", "Image11", LinkPath::Click, "34020.10000001", "3", "0", QueryOrder::TypeThenSubId},
    {"Computer", "Image12", LinkPath::Click, "31953.10000088", "4", "0", QueryOrder::TypeThenSubId},
    {"Computer", "Image13", LinkPath::Click, "29362.10000006", "3", "0", QueryOrder::TypeThenSubId},
};
// Stops the build when a row is added or lost without this number being changed too. By page the
// rows are Store 1, Book 15, Home 11, games 7, Office 13, Gifts 20 and Computer 10, which makes
// 77. It checks the count alone: a doubled or misspelt name passes.
static_assert(std::size(kLinks) == 77);

}  // namespace

// The array converts to a span of 77 rows that points at the table itself, so nothing is copied
// and the caller has nothing to free.
std::span<const LinkRow> LinkTable() { return kLinks; }

// Walks the rows from the top until both names match, at most 77 steps, which is little work for
// one click. FindLink("BOOK", "image5") gives the row with offer 38994, while FindLink("Store",
// "Image4") gives nullptr because Store has a row for Image15 only. Test the result before using
// it. The pointer leads into the table, so it must not be deleted.
const LinkRow* FindLink(std::string_view page, std::string_view area) {
  // The lambda refers to the caller's page and area without copying them, which is enough because
  // it runs only during this search.
  const auto row = std::ranges::find_if(kLinks, [&](const LinkRow& link) {
    // The area is compared only when the page has matched. Ignoring case matters here because the
    // page column itself mixes "games" with names such as "Store".
    return rtl::SameText(link.page, page) && rtl::SameText(link.area, area);
  });
  // Without a match the search returns the position after the last row, which must not be
  // dereferenced, so it is turned into nullptr first.
  return row == std::end(kLinks) ? nullptr : &*row;
}

}  // namespace links
