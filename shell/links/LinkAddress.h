#pragma once
// The address a link row opens, built from the link settings.
#include <string>

#include "shell/links/LinkSettings.h"
#include "shell/links/LinkTable.h"

namespace links {

// "http://<ClickServerHost>/fs-bin/<stat|click>?id=<PublisherId>&offerid=..&type=..&subid=.."
// (subid before type where the row says so), or for the bookseller row
// "http://<BooksellerHost>/exec/obidos/redirect-home/<AssociateTag>". Every value goes in as it
// stands: the address reaches the browser as one argument, never through a shell.
std::string BuildAddress(const LinkRow& row, const LinkSettings& settings);

}  // namespace links
