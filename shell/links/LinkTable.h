#pragma once
// The web links of the page areas: one row per link area, in page order and then area order.
#include <span>
#include <string_view>

namespace links {

// Where an address goes: the affiliate click server's "/fs-bin/stat" or "/fs-bin/click", or the
// bookseller's associate redirect (which has no query).
enum class LinkPath { Stat, Click, Bookseller };

// The order of the last two query keys of an affiliate address.
enum class QueryOrder { TypeThenSubId, SubIdThenType };

struct LinkRow {
  std::string_view page;  // the page instance's name: "Store", "Book", ..., "games", ...
  std::string_view area;  // the area's name; its handler is the name with "Click" appended
  LinkPath path;
  std::string_view offerId;  // the query values, used as they stand; empty for the bookseller row
  std::string_view type;
  std::string_view subId;  // "0", or empty in one row
  QueryOrder order;
};

// All 77 rows.
std::span<const LinkRow> LinkTable();

// The row of an area; names compare without case, as component names do. nullptr when the area
// has no web link.
const LinkRow* FindLink(std::string_view page, std::string_view area);

}  // namespace links
