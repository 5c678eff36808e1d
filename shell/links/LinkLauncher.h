#pragma once
// Opens web links in the browser named by the link settings.
//
// Threads: meant for the main thread, inside click handlers; it holds no mutable state, so its
// const operations may run on any thread.
#include <string>
#include <string_view>
#include <utility>

#include "shell/links/LinkSettings.h"

namespace links {

class LinkLauncher {
 public:
  explicit LinkLauncher(LinkSettings settings) : settings_(std::move(settings)) {}

  const LinkSettings& Settings() const { return settings_; }

  // Opens address in a new browser window and returns without waiting for it. A browser that
  // cannot be started (or a browser command that cannot be split) raises an rtl::Exception with
  // the reason; nothing is remembered, so the next call tries again from the start.
  void OpenLink(const std::string& address) const;

  // The link of a page area: its row, its address, OpenLink. An area without a link raises
  // rtl::ERangeError.
  void OpenAreaLink(std::string_view page, std::string_view area) const;

 private:
  LinkSettings settings_;
};

}  // namespace links
