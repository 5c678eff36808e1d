/*
 * Joins a table row and the settings into an address, without escaping. Only the bookseller row
 * leaves early, as it has no query.
 */
#include "shell/links/LinkAddress.h"

namespace links {

std::string BuildAddress(const LinkRow& row, const LinkSettings& settings) {
  if (row.Path == LinkPath::Bookseller)
    return "http://" + settings.BooksellerHost + "/exec/obidos/redirect-home/" + settings.AssociateTag;

  std::string address = "http://" + settings.ClickServerHost;
  address += row.Path == LinkPath::Stat ? "/fs-bin/stat" : "/fs-bin/click";
  address += "?id=" + settings.PublisherId;
  address += "&offerid=";
  address += row.OfferId;
  const std::string type = "&type=" + std::string(row.Type);
  const std::string subId = "&subid=" + std::string(row.SubId);
  // Office Image12 ends in "&subid=0&type=4", the other click server rows in type, then subid.
  address += row.Order == QueryOrder::TypeThenSubId ? type + subId : subId + type;
  return address;
}

}  // namespace links
