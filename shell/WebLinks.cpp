#include "shell/WebLinks.h"

#include <utility>

#include "shell/links/LinkLauncher.h"

namespace shell {
namespace {

links::LinkLauncher& Launcher() {
  static links::LinkLauncher launcher{links::LinkSettings{}};
  return launcher;
}

}  // namespace

void UseLinkSettings(links::LinkSettings Settings) { Launcher() = links::LinkLauncher(std::move(Settings)); }

void OpenWebLink(std::string_view Page, std::string_view Area) { Launcher().OpenAreaLink(Page, Area); }

}  // namespace shell
