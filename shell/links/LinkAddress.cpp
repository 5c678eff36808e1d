/*
 * Joins link settings and row fields into an address; the bookseller form uses settings alone,
 * while the others add the row's offer, type and sub id.
 */
#include "shell/links/LinkAddress.h"

namespace links {

std::string BuildAddress(const LinkRow& row, const LinkSettings& settings) {
  if (row.path == LinkPath::Bookseller)
    return "http://" + settings.BooksellerHost + "/exec/obidos/redirect-home/" + settings.AssociateTag;

  std::string address = "http://" + settings.ClickServerHost;
  address += row.path == LinkPath::Stat ? "/fs-bin/stat" : "/fs-bin/click";
  address += "?id=" + settings.PublisherId;
  address += "&offerid=";
  address += row.offerId;
  const std::string type = "&type=" + std::string(row.type);
  const std::string subId = "&subid=" + std::string(row.subId);
  // Each piece brings its own '&', so either can come first.
  address += row.order == QueryOrder::TypeThenSubId ? type + subId : subId + type;
  return address;
}

}  // namespace links
