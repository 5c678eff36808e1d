#pragma once
// The web links of the page areas, opened with the link settings that the program loaded at start-up.
// Main thread only.
#include <string_view>

#include "shell/links/LinkSettings.h"

namespace shell {

// Replaces the settings the links are opened with (the built-in defaults until then).
void UseLinkSettings(links::LinkSettings Settings);

// Opens the web link of Area on Page in a new browser window. A browser that cannot be started
// raises an error, which the application shows in its error box.
void OpenWebLink(std::string_view Page, std::string_view Area);

}  // namespace shell
