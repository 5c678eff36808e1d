#include "shell/ShoppingCentre.h"

#include <QApplication>
#include <QIcon>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>

#include "modem/drivers/ModemClasses.h"
#include "platform/browser/Browser.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DescriptorWatch.h"
#include "platform/vcl/VclClasses.h"
#include "shell/ShellTexts.h"
#include "shell/ShoppingPage.h"
#include "shell/WebLinks.h"
#include "shell/WindowSystemStart.h"
#include "shell/links/LinkSettings.h"
#include "shell/pages/PageTable.h"
#include "skin/SkinClasses.h"

namespace shell {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

void SetProgramIdentity() {
  QCoreApplication::setApplicationName("velmora-shopping");
  QCoreApplication::setApplicationVersion(VELMORA_VERSION);
  // Lets the desktop match the windows with the desktop entry and its icon.
  QGuiApplication::setDesktopFileName("velmora-shopping");
  QIcon icon(":/assets/velmora.ico");
  icon.addFile(":/assets/velmora.png");
  QApplication::setWindowIcon(icon);
}

void LoadLinkSettings(std::ostream& warnings) {
  const std::string path = links::LinkSettingsPath();
  links::LoadedLinkSettings loaded = links::LoadLinkSettings(path);
  for (const std::string& warning : loaded.warnings) warnings << warning << '\n';
  if (const std::string warning = BrowserCommandWarning(loaded.settings, path); !warning.empty())
    warnings << warning << '\n';
  ReportFailingBrowsers(path);
  UseLinkSettings(std::move(loaded.settings));
}

// The pages place their own windows, which a Wayland compositor does not allow: on a Wayland session
// with XWayland they run as X11 windows, unless the user chose a platform.
void PreferXWayland() {
  if (!IsSet("QT_QPA_PLATFORM") && IsSet("WAYLAND_DISPLAY") && IsSet("DISPLAY"))
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
}

template <std::size_t Index>
void CreatePage(vcl::TApplication& application) {
  TShoppingPage*& global = *PageDefinitions()[Index].global;
  global = nullptr;
  TTablePage<Index>* page = nullptr;
  application.CreateForm(page);
  page->ConnectKeyboard();
  global = page;
}

template <std::size_t... Index>
void CreateCategoryPages(vcl::TApplication& application, std::index_sequence<Index...>) {
  (CreatePage<Index + 1>(application), ...);
}

}  // namespace

bool HasWindowSystem() { return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

void StartShoppingCentre(vcl::TApplication& application, std::ostream& warnings) {
  StartStoreFront(application, warnings);
  CreateCategoryPages(application);
}

void StartStoreFront(vcl::TApplication& application, std::ostream& warnings) {
  // The modem library starts with the program, though the pages do not use it.
  modem::RegisterModemClasses();
  vcl::RegisterVclClasses();
  skin::RegisterSkinClasses();
  PreferXWayland();
  OpenWindowSystem([&] { application.Initialize(); });
  // Browsers that end are collected by the event loop at once, not at the next click.
  browser::SetEndWatch(vcl::WatchUntilReadable);
  application.SetTitle(std::string(texts::kTitle));
  SetProgramIdentity();
  LoadLinkSettings(warnings);
  CreatePage<0>(application);
}

void CreateCategoryPages(vcl::TApplication& application) {
  CreateCategoryPages(application, std::make_index_sequence<kPageCount - 1>{});
}

}  // namespace shell
