#include "shell/links/LinkLauncher.h"

#include "platform/browser/Browser.h"
#include "platform/browser/CommandLine.h"
#include "platform/rtl/Exceptions.h"
#include "shell/links/LinkAddress.h"
#include "shell/links/LinkTable.h"

namespace links {

void LinkLauncher::OpenLink(const std::string& address) const {
  // Split on every call, so that a command that cannot be split shows its error at each click.
  browser::LaunchBrowser(browser::SplitCommand(settings_.browserCommand), address);
}

void LinkLauncher::OpenAreaLink(std::string_view page, std::string_view area) const {
  const LinkRow* row = FindLink(page, area);
  if (!row) throw rtl::ERangeError("No web link for " + std::string(page) + "." + std::string(area));
  OpenLink(BuildAddress(*row, settings_));
}

}  // namespace links
