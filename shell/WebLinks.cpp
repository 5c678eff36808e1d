/*
 * Links the page areas to one shared launcher and turns browser trouble into readable text.
 * UseLinkSettings replaces the launcher whole, so each later OpenWebLink uses the new settings.
 */
#include "shell/WebLinks.h"

#include <QTimer>
#include <utility>

#include "platform/browser/Browser.h"
#include "platform/browser/CommandLine.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"

#include "shell/links/LinkLauncher.h"

namespace shell {
namespace {

// Created on the first call with default settings, so a link can be opened even before
// UseLinkSettings has run.
links::LinkLauncher& Launcher() {
  static links::LinkLauncher launcher{links::LinkSettings{}};
  return launcher;
}

}  // namespace

std::string BrowserCommandWarning(const links::LinkSettings& settings, const std::string& settingsPath) {
  try {
    // The words are thrown away; only whether splitting raises an error matters here.
    browser::SplitCommand(settings.browserCommand);
  } catch (const rtl::Exception& e) {
    return settingsPath + ": [Browser] Command cannot be used, no web link will open: " + e.Message();
  }
  return {};
}

void ReportFailingBrowsers(const std::string& settingsPath) {
  // The path is captured by value because the report is kept after this function returns.
  browser::SetFailureReport([settingsPath](const std::string& program, int status) {
    const std::string text = "The browser '" + program + "' ended with status " + std::to_string(status) +
                             " right after it started, so the page may not have opened. The browser is set "
                             "by Command in the [Browser] section of " +
                             (settingsPath.empty() ? std::string("the settings file") : settingsPath) + ".";
    // Shown once the descriptor watch that told us has returned.
    QTimer::singleShot(0, [text] {
      // Checked when the timer fires, since the application may have gone after the report was
      // queued.
      if (vcl::Application) vcl::Application->ShowException(text);
    });
  });
}

void UseLinkSettings(links::LinkSettings settings) { Launcher() = links::LinkLauncher(std::move(settings)); }

void OpenWebLink(std::string_view page, std::string_view area) { Launcher().OpenAreaLink(page, area); }

}  // namespace shell
