#pragma once
// The web links of the page areas, opened with the link settings that the program loaded at start-up.
// Main thread only.
#include <string>
#include <string_view>

#include "shell/links/LinkSettings.h"

namespace shell {

// Replaces the settings the links are opened with (the built-in defaults until then).
void UseLinkSettings(links::LinkSettings settings);

// Checks the browser command of settings read from settingsPath: a warning line when it cannot be split
// into words (it would fail at every click), else nothing.
std::string BrowserCommandWarning(const links::LinkSettings& settings, const std::string& settingsPath);

// From now on a browser that fails right after its start (browser::SetFailureReport) is shown in the
// error box, naming the program and the setting in settingsPath that chooses it.
void ReportFailingBrowsers(const std::string& settingsPath);

// Opens the web link of area on page in a new browser window. A browser that cannot be started
// raises an error, which the application shows in its error box.
void OpenWebLink(std::string_view page, std::string_view area);

}  // namespace shell
